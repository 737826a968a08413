import QtQuick 2.15

// The icon catalogue: one group per button kind with the image of each state (active: pressed
// or checked, enabled, disabled); an empty URL shows no image.
QtObject {
    readonly property QtObject deleteButton: QtObject {
        readonly property url active: "qrc:///buttons/b_delete_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete_normal.png"
        readonly property url disabled: "qrc:///buttons/b_delete_disabled.png"
    }
    readonly property QtObject deleteButton64: QtObject {
        readonly property url active: "qrc:///buttons/b_delete64_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete64_normal.png"
        readonly property url disabled: "qrc:///buttons/b_delete64_disabled.png"
    }
    readonly property QtObject openFavoriteObsPopup: QtObject {
        readonly property url active: "qrc:///buttons/b_popup_favorite_active.png"
        readonly property url enabled: "qrc:///buttons/b_popup_favorite_normal.png"
        readonly property url disabled: "qrc:///buttons/b_popup_favorite_disabled.png"
    }
    readonly property QtObject favoriteObsQuickAccess: QtObject {
        readonly property url active: "qrc:///buttons/b_quick_favorite_active.png"
        readonly property url enabled: "qrc:///buttons/b_quick_favorite_normal.png"
        readonly property url disabled: "qrc:///buttons/b_quick_favorite_disabled.png"
    }
    readonly property QtObject exportProjectWithEXEToUSB: QtObject {
        readonly property url active: "qrc:///buttons/b_project_export_with_exe_sildra_active.png"
        readonly property url enabled: "qrc:///buttons/b_project_export_with_exe_sildra_normal.png"
        readonly property url disabled: "qrc:///buttons/b_project_export_with_exe_sildra_disabled.png"
    }
    readonly property QtObject projectPreview: QtObject {
        readonly property url active: "qrc:///buttons/b_project_preview_active.png"
        readonly property url enabled: "qrc:///buttons/b_project_preview_normal.png"
        readonly property url disabled: "qrc:///buttons/b_project_preview_disabled.png"
    }
    readonly property QtObject asBuiltPlanPreview: QtObject {
        readonly property url active: "qrc:///buttons/b_as_built_plan_preview_active.png"
        readonly property url enabled: "qrc:///buttons/b_as_built_plan_preview_normal.png"
        readonly property url disabled: "qrc:///buttons/b_as_built_plan_preview_disabled.png"
    }
    readonly property QtObject inspectionPreview: QtObject {
        readonly property url active: "qrc:///buttons/icon_inspection_preview_active.png"
        readonly property url enabled: "qrc:///buttons/icon_inspection_preview_normal.png"
        readonly property url disabled: "qrc:///buttons/icon_inspection_preview_disabled.png"
    }
    readonly property QtObject deleteAllPoints: QtObject {
        readonly property url active: "qrc:///buttons/b_delete_points_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete_points_normal.png"
        readonly property url disabled: "qrc:///buttons/b_delete_points_disabled.png"
    }
    readonly property QtObject undoLastPoint: QtObject {
        readonly property url active: "qrc:///buttons/b_undo_active.png"
        readonly property url enabled: "qrc:///buttons/b_undo_normal.png"
        readonly property url disabled: "qrc:///buttons/b_undo_disabled.png"
    }
    readonly property QtObject startDiameterMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/b_play_active.png"
        readonly property url enabled: "qrc:///buttons/b_play_normal.png"
        readonly property url disabled: "qrc:///buttons/b_play_disabled.png"
    }
    readonly property QtObject proceedToNextStep: QtObject {
        readonly property url active: "qrc:///buttons/b_play_active.png"
        readonly property url enabled: "qrc:///buttons/b_play_normal.png"
        readonly property url disabled: "qrc:///buttons/b_play_disabled.png"
    }
    readonly property QtObject autonamingOpen: QtObject {
        readonly property url active: "qrc:///buttons/b_autonaming_active.png"
        readonly property url enabled: "qrc:///buttons/b_autonaming_normal.png"
        readonly property url disabled: "qrc:///buttons/b_autonaming_disabled.png"
    }
    readonly property QtObject projectOverview: QtObject {
        readonly property url active: "qrc:///buttons/b_Projekt_data_active.png"
        readonly property url enabled: "qrc:///buttons/b_Projekt_data_normal.png"
        readonly property url disabled: "qrc:///buttons/b_Projekt_data_disabled.png"
    }
    readonly property QtObject reelUnwindDelay: QtObject {
        readonly property url active: "qrc:///buttons/sign_reel_unwind_delay_active.png"
        readonly property url enabled: "qrc:///buttons/sign_reel_unwind_delay_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_reel_unwind_delay_disabled.png"
    }
    readonly property QtObject newPhoto: QtObject {
        readonly property url active: "qrc:///buttons/b_screenshot_active.png"
        readonly property url enabled: "qrc:///buttons/b_screenshot_normal.png"
        readonly property url disabled: "qrc:///buttons/b_screenshot_disabled.png"
    }
    readonly property QtObject viewPhoto: QtObject {
        readonly property url active: "qrc:///buttons/b_fullscreen_active.png"
        readonly property url enabled: "qrc:///buttons/b_fullscreen_normal.png"
        readonly property url disabled: "qrc:///buttons/b_fullscreen_disabled.png"
    }
    readonly property QtObject enterInspection: QtObject {
        readonly property url active: "qrc:///buttons/b_yes_digital_active.png"
        readonly property url enabled: "qrc:///buttons/b_yes_digital_normal.png"
        readonly property url disabled: "qrc:///buttons/b_yes_digital_disabled.png"
    }
    readonly property QtObject newInspection: QtObject {
        readonly property url active: "qrc:///buttons/b_add_inspection_active.png"
        readonly property url enabled: "qrc:///buttons/b_add_inspection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_add_inspection_disabled.png"
    }
    readonly property QtObject cancel: QtObject {
        readonly property url active: "qrc:///buttons/b_abort_active.png"
        readonly property url enabled: "qrc:///buttons/b_abort_normal.png"
        readonly property url disabled: "qrc:///buttons/b_abort_disabled.png"
    }
    readonly property QtObject exit: QtObject {
        readonly property url active: "qrc:///buttons/b_abort_active.png"
        readonly property url enabled: "qrc:///buttons/b_abort_normal.png"
        readonly property url disabled: "qrc:///buttons/b_abort_disabled.png"
    }
    readonly property QtObject hidePreviewOptions: QtObject {
        readonly property url active: "qrc:///buttons/b_SettingsSection_active.png"
        readonly property url enabled: "qrc:///buttons/b_SettingsSection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_SettingsSection_disabled.png"
    }
    readonly property QtObject setDistanceCounter1: QtObject {
        readonly property url active: "qrc:///buttons/b_metercounter_relative_active.png"
        readonly property url enabled: "qrc:///buttons/b_metercounter_relative_normal.png"
        readonly property url disabled: "qrc:///buttons/b_metercounter_relative_disabled.png"
    }
    readonly property QtObject setDistanceCounter2: QtObject {
        readonly property url active: "qrc:///buttons/b_metercounter_absolute_active.png"
        readonly property url enabled: "qrc:///buttons/b_metercounter_absolute_normal.png"
        readonly property url disabled: "qrc:///buttons/b_metercounter_absolute_disabled.png"
    }
    readonly property QtObject resetDistanceCounterRelative: QtObject {
        readonly property url active: "qrc:///buttons/b_meter_counter_relative_reset_active.png"
        readonly property url enabled: "qrc:///buttons/b_meter_counter_relative_reset_normal.png"
        readonly property url disabled: "qrc:///buttons/b_meter_counter_relative_reset_disabled.png"
    }
    readonly property QtObject resetDistanceCounterAbsolute: QtObject {
        readonly property url active: "qrc:///buttons/b_meter_counter_absolute_reset_active.png"
        readonly property url enabled: "qrc:///buttons/b_meter_counter_absolute_reset_normal.png"
        readonly property url disabled: "qrc:///buttons/b_meter_counter_absolute_reset_disabled.png"
    }
    readonly property QtObject osdTotalDistanceCounter: QtObject {
        readonly property url active: "qrc:///buttons/b_meterzaehler_DE_aufab_active.png"
        readonly property url enabled: "qrc:///buttons/b_meterzaehler_DE_aufab_normal.png"
        readonly property url disabled: "qrc:///buttons/b_meterzaehler_DE_aufab_disabled.png"
    }
    readonly property QtObject osdSectionDistanceCounter: QtObject {
        readonly property url active: "qrc:///buttons/b_meterzaehler_section_DE_active.png"
        readonly property url enabled: "qrc:///buttons/b_meterzaehler_section_DE_normal.png"
        readonly property url disabled: "qrc:///buttons/b_meterzaehler_section_DE_disabled.png"
    }
    readonly property QtObject setAutostopDistanceCounter: QtObject {
        readonly property url active: "qrc:///buttons/b_autostop_distance_counter_active.png"
        readonly property url enabled: "qrc:///buttons/b_autostop_distance_counter_normal.png"
        readonly property url disabled: "qrc:///buttons/b_autostop_distance_counter_disabled.png"
    }
    readonly property QtObject toggleReelAutostop: QtObject {
        readonly property url active: "qrc:///buttons/b_auto_stop_active.png"
        readonly property url enabled: "qrc:///buttons/b_auto_stop_normal.png"
        readonly property url disabled: "qrc:///buttons/b_auto_stop_disabled.png"
    }
    readonly property QtObject ok: QtObject {
        readonly property url active: "qrc:///buttons/b_OK_active.png"
        readonly property url enabled: "qrc:///buttons/b_OK_normal.png"
        readonly property url disabled: "qrc:///buttons/b_OK_disabled.png"
    }
    readonly property QtObject back: QtObject {
        readonly property url active: "qrc:///buttons/b_back_active.png"
        readonly property url enabled: "qrc:///buttons/b_back_normal.png"
        readonly property url disabled: "qrc:///buttons/b_back_disabled.png"
    }
    readonly property QtObject videosourceExternal: QtObject {
        readonly property url active: "qrc:///buttons/b_videosource_active.png"
        readonly property url enabled: "qrc:///buttons/b_videosource_normal.png"
        readonly property url disabled: "qrc:///buttons/b_videosource_disabled.png"
    }
    readonly property QtObject pauseVideoPlayback: QtObject {
        readonly property url active: "qrc:///buttons/b_pause_active.png"
        readonly property url enabled: "qrc:///buttons/b_pause_normal.png"
        readonly property url disabled: "qrc:///buttons/b_pause_disabled.png"
    }
    readonly property QtObject pauseTorvik: QtObject {
        readonly property url active: "qrc:///buttons/b_pause_active.png"
        readonly property url enabled: "qrc:///buttons/b_pause_normal.png"
        readonly property url disabled: "qrc:///buttons/b_pause_disabled.png"
    }
    readonly property QtObject stopVideoPlayback: QtObject {
        readonly property url active: "qrc:///buttons/b_stop_active.png"
        readonly property url enabled: "qrc:///buttons/b_stop_normal.png"
        readonly property url disabled: "qrc:///buttons/b_stop_disabled.png"
    }
    readonly property QtObject startVideoPlayback: QtObject {
        readonly property url active: "qrc:///buttons/b_play_active.png"
        readonly property url enabled: "qrc:///buttons/b_play_normal.png"
        readonly property url disabled: "qrc:///buttons/b_play_disabled.png"
    }
    readonly property QtObject startVideoRecording: QtObject {
        readonly property url active: "qrc:///buttons/b_rec_active.png"
        readonly property url enabled: "qrc:///buttons/b_rec_normal.png"
        readonly property url disabled: "qrc:///buttons/b_rec_disabled.png"
    }
    readonly property QtObject help: QtObject {
        readonly property url active: "qrc:///buttons/b_question_active.png"
        readonly property url enabled: "qrc:///buttons/b_question_normal.png"
        readonly property url disabled: "qrc:///buttons/b_question_disabled.png"
    }
    readonly property QtObject focusPlus: QtObject {
        readonly property url active: "qrc:///buttons/b_focus_plus_active.png"
        readonly property url enabled: "qrc:///buttons/b_focus_plus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_focus_plus_disabled.png"
    }
    readonly property QtObject focusMinus: QtObject {
        readonly property url active: "qrc:///buttons/b_focus_minus_active.png"
        readonly property url enabled: "qrc:///buttons/b_focus_minus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_focus_minus_disabled.png"
    }
    readonly property QtObject home: QtObject {
        readonly property url active: "qrc:///buttons/b_home_active.png"
        readonly property url enabled: "qrc:///buttons/b_home_normal.png"
        readonly property url disabled: "qrc:///buttons/b_home_disabled.png"
    }
    readonly property QtObject dashboardMenu: QtObject {
        readonly property url active: "qrc:///buttons/b_menu_active.png"
        readonly property url enabled: "qrc:///buttons/b_menu_normal.png"
        readonly property url disabled: "qrc:///buttons/b_menu_disabled.png"
    }
    readonly property QtObject nextPage: QtObject {
        readonly property url active: "qrc:///buttons/b_right_active.png"
        readonly property url enabled: "qrc:///buttons/b_right_normal.png"
        readonly property url disabled: "qrc:///buttons/b_right_disabled.png"
    }
    readonly property QtObject previousPage: QtObject {
        readonly property url active: "qrc:///buttons/b_left_active.png"
        readonly property url enabled: "qrc:///buttons/b_left_normal.png"
        readonly property url disabled: "qrc:///buttons/b_left_disabled.png"
    }
    readonly property QtObject increaseZoom: QtObject {
        readonly property url active: "qrc:///buttons/b_zoom_plus_active.png"
        readonly property url enabled: "qrc:///buttons/b_zoom_plus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_zoom_plus_disabled.png"
    }
    readonly property QtObject decreaseZoom: QtObject {
        readonly property url active: "qrc:///buttons/b_zoom_minus_active.png"
        readonly property url enabled: "qrc:///buttons/b_zoom_minus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_zoom_minus_disabled.png"
    }
    readonly property QtObject increaseFocus: QtObject {
        readonly property url active: "qrc:///buttons/b_manualFocus_up_active.png"
        readonly property url enabled: "qrc:///buttons/b_manualFocus_up_normal.png"
        readonly property url disabled: "qrc:///buttons/b_manualFocus_up_disabled.png"
    }
    readonly property QtObject decreaseFocus: QtObject {
        readonly property url active: "qrc:///buttons/b_manualFocus_down_active.png"
        readonly property url enabled: "qrc:///buttons/b_manualFocus_down_normal.png"
        readonly property url disabled: "qrc:///buttons/b_manualFocus_down_disabled.png"
    }
    readonly property QtObject toggleAutoFocusState: QtObject {
        readonly property url active: "qrc:///buttons/b_af_active.png"
        readonly property url enabled: "qrc:///buttons/b_af_normal.png"
        readonly property url disabled: "qrc:///buttons/b_af_disabled.png"
    }
    readonly property QtObject focus: QtObject {
        readonly property url active: "qrc:///buttons/sign_focus_active.png"
        readonly property url enabled: "qrc:///buttons/sign_focus_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_focus_disabled.png"
    }
    readonly property QtObject autoManualBeamSwitch: QtObject {
        readonly property url active: "qrc:///buttons/b_auto_manual_beam_switch_active.png"
        readonly property url enabled: "qrc:///buttons/b_auto_manual_beam_switch_normal.png"
        readonly property url disabled: "qrc:///buttons/b_auto_manual_beam_switch_disabled.png"
    }
    readonly property QtObject toggleLocatorState: QtObject {
        readonly property url active: "qrc:///buttons/b_locator_on_active.png"
        readonly property url enabled: "qrc:///buttons/b_locator_on_normal.png"
        readonly property url disabled: "qrc:///buttons/b_locator_on_disabled.png"
    }
    readonly property QtObject showExtraInfoRegions: QtObject {
        readonly property url active: "qrc:///buttons/b_extra_info_active.png"
        readonly property url enabled: "qrc:///buttons/b_extra_info_normal.png"
        readonly property url disabled: "qrc:///buttons/b_extra_info_disabled.png"
    }
    readonly property QtObject switchDigitalZoomMode: QtObject {
        readonly property url active: "qrc:///buttons/b_zoom_digital_active.png"
        readonly property url enabled: "qrc:///buttons/b_zoom_digital_normal.png"
        readonly property url disabled: "qrc:///buttons/b_zoom_digital_disabled.png"
    }
    readonly property QtObject autoCenterElevator: QtObject {
        readonly property url active: "qrc:///buttons/b_autoCenterLift_active.png"
        readonly property url enabled: "qrc:///buttons/b_autoCenterLift_normal.png"
        readonly property url disabled: "qrc:///buttons/b_autoCenterLift_disabled.png"
    }
    readonly property QtObject moveElevatorUp: QtObject {
        readonly property url active: "qrc:///buttons/b_elevator_up_active.png"
        readonly property url enabled: "qrc:///buttons/b_elevator_up_normal.png"
        readonly property url disabled: "qrc:///buttons/b_elevator_up_disabled.png"
    }
    readonly property QtObject moveElevatorDown: QtObject {
        readonly property url active: "qrc:///buttons/b_elevator_down_active.png"
        readonly property url enabled: "qrc:///buttons/b_elevator_down_normal.png"
        readonly property url disabled: "qrc:///buttons/b_elevator_down_disabled.png"
    }
    readonly property QtObject elevator: QtObject {
        readonly property url active: "qrc:///buttons/sign_elevator_active.png"
        readonly property url enabled: "qrc:///buttons/sign_elevator_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_elevator_disabled.png"
    }
    readonly property QtObject toggleCrawlerClutch: QtObject {
        readonly property url active: "qrc:///buttons/b_clutch_active.png"
        readonly property url enabled: "qrc:///buttons/b_clutch_normal.png"
        readonly property url disabled: "qrc:///buttons/b_clutch_disabled.png"
    }
    readonly property QtObject crawlerClutch: QtObject {
        readonly property url active: "qrc:///buttons/sign_clutch_active.png"
        readonly property url enabled: "qrc:///buttons/sign_clutch_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_clutch_disabled.png"
    }
    readonly property QtObject switchToCrawlerGearTurtle: QtObject {
        readonly property url active: "qrc:///buttons/b_gearTurtle_active.png"
        readonly property url enabled: "qrc:///buttons/b_gearTurtle_normal.png"
        readonly property url disabled: "qrc:///buttons/b_gearTurtle_disabled.png"
    }
    readonly property QtObject switchToCrawlerGearRabbit: QtObject {
        readonly property url active: "qrc:///buttons/b_gearRabbit_active.png"
        readonly property url enabled: "qrc:///buttons/b_gearRabbit_normal.png"
        readonly property url disabled: "qrc:///buttons/b_gearRabbit_disabled.png"
    }
    readonly property QtObject clutchSaveMode: QtObject {
        readonly property url active: "qrc:///buttons/b_clutchSavemode_active.png"
        readonly property url enabled: "qrc:///buttons/b_clutchSavemode_normal.png"
        readonly property url disabled: "qrc:///buttons/b_clutchSavemode_disabled.png"
    }
    readonly property QtObject crawlerCruiseControlSlider: QtObject {
        readonly property url active: "qrc:///buttons/b_tempomat_active.png"
        readonly property url enabled: "qrc:///buttons/b_tempomat_normal.png"
        readonly property url disabled: "qrc:///buttons/b_tempomat_disabled.png"
    }
    readonly property QtObject crawlerAntiRoll: QtObject {
        readonly property url active: "qrc:///buttons/b_roll_active.png"
        readonly property url enabled: "qrc:///buttons/b_roll_normal.png"
        readonly property url disabled: "qrc:///buttons/b_roll_disabled.png"
    }
    readonly property QtObject showExtraLightSlider: QtObject {
        readonly property url active: "qrc:///buttons/b_extra_light_active.png"
        readonly property url enabled: "qrc:///buttons/b_extra_light_normal.png"
        readonly property url disabled: "qrc:///buttons/b_extra_light_disabled.png"
    }
    readonly property QtObject showReelPowerSlider: QtObject {
        readonly property url active: "qrc:///buttons/b_reel_power_active.png"
        readonly property url enabled: "qrc:///buttons/b_reel_power_normal.png"
        readonly property url disabled: "qrc:///buttons/b_reel_power_disabled.png"
    }
    readonly property QtObject showReelSpeedSlider: QtObject {
        readonly property url active: "qrc:///buttons/b_reel_vel_active.png"
        readonly property url enabled: "qrc:///buttons/b_reel_vel_normal.png"
        readonly property url disabled: "qrc:///buttons/b_reel_vel_disabled.png"
    }
    readonly property QtObject switchReelModeManual: QtObject {
        readonly property url active: "qrc:///buttons/b_manualReel_active.png"
        readonly property url enabled: "qrc:///buttons/b_manualReel_normal.png"
        readonly property url disabled: "qrc:///buttons/b_manualReel_disabled.png"
    }
    readonly property QtObject textGenerator: QtObject {
        readonly property url active: "qrc:///buttons/b_textGenerator_active.png"
        readonly property url enabled: "qrc:///buttons/b_textGenerator_normal.png"
        readonly property url disabled: "qrc:///buttons/b_textGenerator_disabled.png"
    }
    readonly property QtObject cameraMakro: QtObject {
        readonly property url active: "qrc:///buttons/sign_cameraMakro_active.png"
        readonly property url enabled: "qrc:///buttons/sign_cameraMakro_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_cameraMakro_disabled.png"
    }
    readonly property QtObject diameterMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/b_diameter_tavrin_active.png"
        readonly property url enabled: "qrc:///buttons/b_diameter_tavrin_normal.png"
        readonly property url disabled: "qrc:///buttons/b_diameter_tavrin_disabled.png"
    }
    readonly property QtObject macro90left: QtObject {
        readonly property url active: "qrc:///buttons/b_90_left_active.png"
        readonly property url enabled: "qrc:///buttons/b_90_left_normal.png"
        readonly property url disabled: "qrc:///buttons/b_90_left_disabled.png"
    }
    readonly property QtObject macro90up: QtObject {
        readonly property url active: "qrc:///buttons/b_90_up_active.png"
        readonly property url enabled: "qrc:///buttons/b_90_up_normal.png"
        readonly property url disabled: "qrc:///buttons/b_90_up_disabled.png"
    }
    readonly property QtObject macro90right: QtObject {
        readonly property url active: "qrc:///buttons/b_90_right_active.png"
        readonly property url enabled: "qrc:///buttons/b_90_right_normal.png"
        readonly property url disabled: "qrc:///buttons/b_90_right_disabled.png"
    }
    readonly property QtObject macro90down: QtObject {
        readonly property url active: "qrc:///buttons/b_90_down_active.png"
        readonly property url enabled: "qrc:///buttons/b_90_down_normal.png"
        readonly property url disabled: "qrc:///buttons/b_90_down_disabled.png"
    }
    readonly property QtObject macroRotationLeft: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_muffe_rotation_left_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_muffe_rotation_left_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_muffe_rotation_left_disabled.png"
    }
    readonly property QtObject macroRotationRight: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_muffe_rotation_right_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_muffe_rotation_right_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_muffe_rotation_right_disabled.png"
    }
    readonly property QtObject macro90LeftFlip: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_90_left_flip_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_90_left_flip_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_90_left_flip_disabled.png"
    }
    readonly property QtObject macro90RightFlip: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_90_right_flip_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_90_right_flip_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_90_right_flip_disabled.png"
    }
    readonly property QtObject macroRotationFromCurrentPosition: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_muffe_rotation_right_indv_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_muffe_rotation_right_indv_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_muffe_rotation_right_indv_disabled.png"
    }
    readonly property QtObject display360CameraRotation: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_horizont_active_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_horizont_active_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_horizont_active_disabled.png"
    }
    readonly property QtObject macroRotationUprightPicture: QtObject {
        readonly property url active: "qrc:///buttons/b_macro_muffe_rotation_lagerichtig_active.png"
        readonly property url enabled: "qrc:///buttons/b_macro_muffe_rotation_lagerichtig_normal.png"
        readonly property url disabled: "qrc:///buttons/b_macro_muffe_rotation_lagerichtig_disabled.png"
    }
    readonly property QtObject cameraRearPopup: QtObject {
        readonly property url active: "qrc:///buttons/sign_cam_rear_active.png"
        readonly property url enabled: "qrc:///buttons/sign_cam_rear_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_cam_rear_disabled.png"
    }
    readonly property QtObject cameraFront: QtObject {
        readonly property url active: "qrc:///buttons/b_camera_active.png"
        readonly property url enabled: "qrc:///buttons/b_camera_normal.png"
        readonly property url disabled: "qrc:///buttons/b_camera_disabled.png"
    }
    readonly property QtObject cameraRearI: QtObject {
        readonly property url active: "qrc:///buttons/b_rear_cam_1_active.png"
        readonly property url enabled: "qrc:///buttons/b_rear_cam_1_normal.png"
        readonly property url disabled: "qrc:///buttons/b_rear_cam_1_disabled.png"
    }
    readonly property QtObject cameraRearII: QtObject {
        readonly property url active: "qrc:///buttons/b_rear_cam_2_active.png"
        readonly property url enabled: "qrc:///buttons/b_rear_cam_2_normal.png"
        readonly property url disabled: "qrc:///buttons/b_rear_cam_2_disabled.png"
    }
    readonly property QtObject seventyFivePercent: QtObject {
        readonly property url active: "qrc:///buttons/b_75p_active.png"
        readonly property url enabled: "qrc:///buttons/b_75p_normal.png"
        readonly property url disabled: "qrc:///buttons/b_75p_disabled.png"
    }
    readonly property QtObject fiftyPercent: QtObject {
        readonly property url active: "qrc:///buttons/b_50p_active.png"
        readonly property url enabled: "qrc:///buttons/b_50p_normal.png"
        readonly property url disabled: "qrc:///buttons/b_50p_disabled.png"
    }
    readonly property QtObject hundredPercent: QtObject {
        readonly property url active: "qrc:///buttons/b_100p_active.png"
        readonly property url enabled: "qrc:///buttons/b_100p_normal.png"
        readonly property url disabled: "qrc:///buttons/b_100p_disabled.png"
    }
    readonly property QtObject languageDateTime: QtObject {
        readonly property url active: "qrc:///buttons/b_language_date_time_active.png"
        readonly property url enabled: "qrc:///buttons/b_language_date_time_normal.png"
        readonly property url disabled: "qrc:///buttons/b_language_date_time_disabled.png"
    }
    readonly property QtObject systemStatus: QtObject {
        readonly property url active: "qrc:///buttons/b_systemStatus_active.png"
        readonly property url enabled: "qrc:///buttons/b_systemStatus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_systemStatus_disabled.png"
    }
    readonly property QtObject loggedMessages: QtObject {
        readonly property url active: "qrc:///buttons/b_logged_events_active.png"
        readonly property url enabled: "qrc:///buttons/b_logged_events_normal.png"
        readonly property url disabled: "qrc:///buttons/b_logged_events_disabled.png"
    }
    readonly property QtObject printToDocument: QtObject {
        readonly property url active: "qrc:///buttons/b_yes_pdf_active.png"
        readonly property url enabled: "qrc:///buttons/b_yes_pdf_normal.png"
        readonly property url disabled: "qrc:///buttons/b_yes_pdf_disabled.png"
    }
    readonly property QtObject printToUSB: QtObject {
        readonly property url active: "qrc:///buttons/b_yes_pdf_USB_active.png"
        readonly property url enabled: "qrc:///buttons/b_yes_pdf_USB_normal.png"
        readonly property url disabled: "qrc:///buttons/b_yes_pdf_USB_disabled.png"
    }
    readonly property QtObject atexAndPressureOverview: QtObject {
        readonly property url active: "qrc:///buttons/b_atex_pressure_active.png"
        readonly property url enabled: "qrc:///buttons/b_atex_pressure_normal.png"
        readonly property url disabled: "qrc:///buttons/b_atex_pressure_disabled.png"
    }
    readonly property QtObject atexSchalter: QtObject {
        readonly property url active: "qrc:///buttons/b_atex_schalter_active.png"
        readonly property url enabled: "qrc:///buttons/b_atex_schalter_normal.png"
        readonly property url disabled: "qrc:///buttons/b_atex_schalter_disabled.png"
    }
    readonly property QtObject updateSW: QtObject {
        readonly property url active: "qrc:///buttons/b_update_sw_active.png"
        readonly property url enabled: "qrc:///buttons/b_update_sw_normal.png"
        readonly property url disabled: "qrc:///buttons/b_update_sw_disabled.png"
    }
    readonly property QtObject cameraControl: QtObject {
        readonly property url active: "qrc:///buttons/b_camera_active.png"
        readonly property url enabled: "qrc:///buttons/b_camera_normal.png"
        readonly property url disabled: "qrc:///buttons/b_camera_disabled.png"
    }
    readonly property QtObject reelControl: QtObject {
        readonly property url active: "qrc:///buttons/b_reel_active.png"
        readonly property url enabled: "qrc:///buttons/b_reel_normal.png"
        readonly property url disabled: "qrc:///buttons/b_reel_disabled.png"
    }
    readonly property QtObject crawlerControl: QtObject {
        readonly property url active: "qrc:///buttons/b_crawler_active.png"
        readonly property url enabled: "qrc:///buttons/b_crawler_normal.png"
        readonly property url disabled: "qrc:///buttons/b_crawler_disabled.png"
    }
    readonly property QtObject crawlerSetNullPitchPosition: QtObject {
        readonly property url active: "qrc:///buttons/b_crawler_set_null_pitch_position_active.png"
        readonly property url enabled: "qrc:///buttons/b_crawler_set_null_pitch_position_normal.png"
        readonly property url disabled: "qrc:///buttons/b_crawler_set_null_pitch_position_disabled.png"
    }
    readonly property QtObject comfortCruiseControlPositive: QtObject {
        readonly property url active: "qrc:///buttons/b_comfort_cruise_control_positive_active.png"
        readonly property url enabled: "qrc:///buttons/b_comfort_cruise_control_positive_normal.png"
        readonly property url disabled: "qrc:///buttons/b_comfort_cruise_control_positive_disabled.png"
    }
    readonly property QtObject comfortCruiseControlNegative: QtObject {
        readonly property url active: "qrc:///buttons/b_comfort_cruise_control_negative_active.png"
        readonly property url enabled: "qrc:///buttons/b_comfort_cruise_control_negative_normal.png"
        readonly property url disabled: "qrc:///buttons/b_comfort_cruise_control_negative_disabled.png"
    }
    readonly property QtObject settingsPlus: QtObject {
        readonly property url active: "qrc:///buttons/b_settingsplus_active.png"
        readonly property url enabled: "qrc:///buttons/b_settingsplus_normal.png"
        readonly property url disabled: "qrc:///buttons/b_settingsplus_disabled.png"
    }
    readonly property QtObject listScannedDevices: QtObject {
        readonly property url active: "qrc:///buttons/b_listScannedDevices_active.png"
        readonly property url enabled: "qrc:///buttons/b_listScannedDevices_normal.png"
        readonly property url disabled: "qrc:///buttons/b_listScannedDevices_disabled.png"
    }
    readonly property QtObject signBattery: QtObject {
        readonly property url active: "qrc:///buttons/sign_battery_active.png"
        readonly property url enabled: "qrc:///buttons/sign_battery_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_battery_disabled.png"
    }
    readonly property QtObject batteryOne: QtObject {
        readonly property url active: "qrc:///buttons/b_battery_1_active.png"
        readonly property url enabled: "qrc:///buttons/b_battery_1_normal.png"
        readonly property url disabled: "qrc:///buttons/b_battery_1_disabled.png"
    }
    readonly property QtObject batteryTwo: QtObject {
        readonly property url active: "qrc:///buttons/b_battery_2_active.png"
        readonly property url enabled: "qrc:///buttons/b_battery_2_normal.png"
        readonly property url disabled: "qrc:///buttons/b_battery_2_disabled.png"
    }
    readonly property QtObject nullPosition: QtObject {
        readonly property url active: "qrc:///buttons/b_null_position_active.png"
        readonly property url enabled: "qrc:///buttons/b_null_position_normal.png"
        readonly property url disabled: "qrc:///buttons/b_null_position_disabled.png"
    }
    readonly property QtObject signReelMode: QtObject {
        readonly property url active: "qrc:///buttons/sign_reelMode_active.png"
        readonly property url enabled: "qrc:///buttons/sign_reelMode_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_reelMode_disabled.png"
    }
    readonly property QtObject signReelReverseWinding: QtObject {
        readonly property url active: "qrc:///buttons/b_reverseWinding_active.png"
        readonly property url enabled: "qrc:///buttons/b_reverseWinding_normal.png"
        readonly property url disabled: "qrc:///buttons/b_reverseWinding_disabled.png"
    }
    readonly property QtObject laserPopup: QtObject {
        readonly property url active: "qrc:///buttons/sign_laser_active.png"
        readonly property url enabled: "qrc:///buttons/sign_laser_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_laser_disabled.png"
    }
    readonly property QtObject toggleLaserSwitch: QtObject {
        readonly property url active: "qrc:///buttons/b_laser_active.png"
        readonly property url enabled: "qrc:///buttons/b_laser_normal.png"
        readonly property url disabled: "qrc:///buttons/b_laser_disabled.png"
    }
    readonly property QtObject locatorPopup: QtObject {
        readonly property url active: "qrc:///buttons/sign_locator_active.png"
        readonly property url enabled: "qrc:///buttons/sign_locator_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_locator_disabled.png"
    }
    readonly property QtObject frequency512Hz: QtObject {
        readonly property url active: "qrc:///buttons/b_512hz_active.png"
        readonly property url enabled: "qrc:///buttons/b_512hz_normal.png"
        readonly property url disabled: "qrc:///buttons/b_512hz_disabled.png"
    }
    readonly property QtObject frequency640Hz: QtObject {
        readonly property url active: "qrc:///buttons/b_640hz_active.png"
        readonly property url enabled: "qrc:///buttons/b_640hz_normal.png"
        readonly property url disabled: "qrc:///buttons/b_640hz_disabled.png"
    }
    readonly property QtObject frequency33K: QtObject {
        readonly property url active: "qrc:///buttons/b_33KHz_active.png"
        readonly property url enabled: "qrc:///buttons/b_33KHz_normal.png"
        readonly property url disabled: "qrc:///buttons/b_33KHz_disabled.png"
    }
    readonly property QtObject toggleShutterPriority: QtObject {
        readonly property url active: "qrc:///buttons/b_shutter_priority_active.png"
        readonly property url enabled: "qrc:///buttons/b_shutter_priority_normal.png"
        readonly property url disabled: "qrc:///buttons/b_shutter_priority_disabled.png"
    }
    readonly property QtObject toggleAperturePriority: QtObject {
        readonly property url active: "qrc:///buttons/b_aperture_value_active.png"
        readonly property url enabled: "qrc:///buttons/b_aperture_value_normal.png"
        readonly property url disabled: "qrc:///buttons/b_aperture_value_disabled.png"
    }
    readonly property QtObject autoExposureSettings: QtObject {
        readonly property url active: "qrc:///buttons/sign_iris_active.png"
        readonly property url enabled: "qrc:///buttons/sign_iris_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_iris_disabled.png"
    }
    readonly property QtObject autoExposureFullAutoMode: QtObject {
        readonly property url active: "qrc:///buttons/sign_auto_exposure_active.png"
        readonly property url enabled: "qrc:///buttons/sign_auto_exposure_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_auto_exposure_disabled.png"
    }
    readonly property QtObject operationModes: QtObject {
        readonly property url active: "qrc:///buttons/sign_opModes_active.png"
        readonly property url enabled: "qrc:///buttons/sign_opModes_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_opModes_disabled.png"
    }
    readonly property QtObject standardMode: QtObject {
        readonly property url active: "qrc:///buttons/b_modeStandard_active.png"
        readonly property url enabled: "qrc:///buttons/b_modeStandard_normal.png"
        readonly property url disabled: "qrc:///buttons/b_modeStandard_disabled.png"
    }
    readonly property QtObject cleaningMode: QtObject {
        readonly property url active: "qrc:///buttons/b_modeCleaning_active.png"
        readonly property url enabled: "qrc:///buttons/b_modeCleaning_normal.png"
        readonly property url disabled: "qrc:///buttons/b_modeCleaning_disabled.png"
    }
    readonly property QtObject horizontalMode: QtObject {
        readonly property url active: "qrc:///buttons/b_modeHorizontal_active.png"
        readonly property url enabled: "qrc:///buttons/b_modeHorizontal_normal.png"
        readonly property url disabled: "qrc:///buttons/b_modeHorizontal_disabled.png"
    }
    readonly property QtObject positionMode: QtObject {
        readonly property url active: "qrc:///buttons/b_modePosition_active.png"
        readonly property url enabled: "qrc:///buttons/b_modePosition_normal.png"
        readonly property url disabled: "qrc:///buttons/b_modePosition_disabled.png"
    }
    readonly property QtObject whiteBalance: QtObject {
        readonly property url active: "qrc:///buttons/sign_whiteBalance_active.png"
        readonly property url enabled: "qrc:///buttons/sign_whiteBalance_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_whiteBalance_disabled.png"
    }
    readonly property QtObject cameraSpeed: QtObject {
        readonly property url active: "qrc:///buttons/b_camera_rotation_speed_active.png"
        readonly property url enabled: "qrc:///buttons/b_camera_rotation_speed_normal.png"
        readonly property url disabled: "qrc:///buttons/b_camera_rotation_speed_disabled.png"
    }
    readonly property QtObject toggleWhiteBalanceMode: QtObject {
        readonly property url active: "qrc:///buttons/b_awb_active.png"
        readonly property url enabled: "qrc:///buttons/b_awb_normal.png"
        readonly property url disabled: "qrc:///buttons/b_awb_disabled.png"
    }
    readonly property QtObject opticalSettingsProfileSave: QtObject {
        readonly property url active: "qrc:///buttons/b_save_optical_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_save_optical_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_save_optical_settings_disabled.png"
    }
    readonly property QtObject opticalSettingsProfile: QtObject {
        readonly property url active: "qrc:///buttons/sign_optical_settings_profiles_active.png"
        readonly property url enabled: "qrc:///buttons/sign_optical_settings_profiles_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_optical_settings_profiles_disabled.png"
    }
    readonly property QtObject distanceCounter: QtObject {
        readonly property url active: "qrc:///buttons/sign_meterCounter_active.png"
        readonly property url enabled: "qrc:///buttons/sign_meterCounter_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_meterCounter_disabled.png"
    }
    readonly property QtObject passwordLock: QtObject {
        readonly property url active: "qrc:///buttons/b_settingsservice_active.png"
        readonly property url enabled: "qrc:///buttons/b_settingsservice_normal.png"
        readonly property url disabled: "qrc:///buttons/b_settingsservice_disabled.png"
    }
    readonly property QtObject remoteLearnig: QtObject {
        readonly property url active: "qrc:///buttons/b_remote_learning_active.png"
        readonly property url enabled: "qrc:///buttons/b_remote_learning_normal.png"
        readonly property url disabled: "qrc:///buttons/b_remote_learning_disabled.png"
    }
    readonly property QtObject reelAutostop: QtObject {
        readonly property url active: "qrc:///buttons/sign_autostop_active.png"
        readonly property url enabled: "qrc:///buttons/sign_autostop_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_autostop_disabled.png"
    }
    readonly property QtObject zoomPopup: QtObject {
        readonly property url active: "qrc:///buttons/sign_zoom_popup_active.png"
        readonly property url enabled: "qrc:///buttons/sign_zoom_popup_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_zoom_popup_disabled.png"
    }
    readonly property QtObject digitalZoom: QtObject {
        readonly property url active: "qrc:///buttons/b_zoom_digital_active.png"
        readonly property url enabled: "qrc:///buttons/b_zoom_digital_normal.png"
        readonly property url disabled: "qrc:///buttons/b_zoom_digital_disabled.png"
    }
    readonly property QtObject lightPopup: QtObject {
        readonly property url active: "qrc:///buttons/sign_light_popup_active.png"
        readonly property url enabled: "qrc:///buttons/sign_light_popup_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_light_popup_disabled.png"
    }
    readonly property QtObject defaultCameraSettings: QtObject {
        readonly property url active: "qrc:///buttons/b_camera_default_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_camera_default_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_camera_default_settings_disabled.png"
    }
    readonly property QtObject lumiductRing1: QtObject {
        readonly property url active: "qrc:///buttons/b_ring1_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_ring1_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_ring1_lumiduct_disabled.png"
    }
    readonly property QtObject lumiductRing2: QtObject {
        readonly property url active: "qrc:///buttons/b_ring2_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_ring2_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_ring2_lumiduct_disabled.png"
    }
    readonly property QtObject lumiductRing3: QtObject {
        readonly property url active: "qrc:///buttons/b_ring3_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_ring3_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_ring3_lumiduct_disabled.png"
    }
    readonly property QtObject lumiductRing4: QtObject {
        readonly property url active: "qrc:///buttons/b_ring4_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_ring4_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_ring4_lumiduct_disabled.png"
    }
    readonly property QtObject lumiductRingAll: QtObject {
        readonly property url active: "qrc:///buttons/b_ringAll_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_ringAll_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_ringAll_lumiduct_disabled.png"
    }
    readonly property QtObject lumiductKeepRatio: QtObject {
        readonly property url active: "qrc:///buttons/b_keepRatio_lumiduct_active.png"
        readonly property url enabled: "qrc:///buttons/b_keepRatio_lumiduct_normal.png"
        readonly property url disabled: "qrc:///buttons/b_keepRatio_lumiduct_disabled.png"
    }
    readonly property QtObject reload: QtObject {
        readonly property url active: "qrc:///buttons/b_update_active.png"
        readonly property url enabled: "qrc:///buttons/b_update_normal.png"
        readonly property url disabled: "qrc:///buttons/b_update_disabled.png"
    }
    readonly property QtObject stop: QtObject {
        readonly property url active: "qrc:///buttons/b_stop_active.png"
        readonly property url enabled: "qrc:///buttons/b_stop_normal.png"
        readonly property url disabled: "qrc:///buttons/b_stop_disabled.png"
    }
    readonly property QtObject powerCable: QtObject {
        readonly property url active: "qrc:///buttons/b_powercable_active.png"
        readonly property url enabled: "qrc:///buttons/b_powercable_normal.png"
        readonly property url disabled: "qrc:///buttons/b_powercable_disabled.png"
    }
    readonly property QtObject openNetworkSettings: QtObject {
        readonly property url active: "qrc:///buttons/b_open_network_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_open_network_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_open_network_settings_disabled.png"
    }
    readonly property QtObject factoryReset: QtObject {
        readonly property url active: "qrc:///buttons/b_factory_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_factory_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_factory_settings_disabled.png"
    }
    readonly property QtObject osdSettings: QtObject {
        readonly property url active: "qrc:///buttons/b_TextOverlay_active.png"
        readonly property url enabled: "qrc:///buttons/b_TextOverlay_normal.png"
        readonly property url disabled: "qrc:///buttons/b_TextOverlay_disabled.png"
    }
    readonly property QtObject osdVisibility: QtObject {
        readonly property url active: "qrc:///buttons/osd_osd_visibility_active.png"
        readonly property url enabled: "qrc:///buttons/osd_osd_visibility_normal.png"
        readonly property url disabled: "qrc:///buttons/osd_osd_visibility_disabled.png"
    }
    readonly property QtObject osdPreview: QtObject {
        readonly property url active: "qrc:///buttons/osd_osd_preview_active.png"
        readonly property url enabled: "qrc:///buttons/osd_osd_preview_normal.png"
        readonly property url disabled: "qrc:///buttons/osd_osd_preview_disabled.png"
    }
    readonly property QtObject osdTransparentColor: QtObject {
        readonly property url active: "qrc:///buttons/b_transparence_active.png"
        readonly property url enabled: "qrc:///buttons/b_transparence_normal.png"
        readonly property url disabled: "qrc:///buttons/b_transparence_disabled.png"
    }
    readonly property QtObject osdTables: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_settings_disabled.png"
    }
    readonly property QtObject osdColorText: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_color_text_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_color_text_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_color_text_disabled.png"
    }
    readonly property QtObject osdColorBackground: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_color_background_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_color_background_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_color_background_disabled.png"
    }
    readonly property QtObject osd32Timer: QtObject {
        readonly property url active: "qrc:///buttons/osd32_timer_active.png"
        readonly property url enabled: "qrc:///buttons/osd32_timer_normal.png"
        readonly property url disabled: "qrc:///buttons/osd32_timer_disabled.png"
    }
    readonly property QtObject osd32Position: QtObject {
        readonly property url active: "qrc:///buttons/osd32_position_active.png"
        readonly property url enabled: "qrc:///buttons/osd32_position_normal.png"
        readonly property url disabled: "qrc:///buttons/osd32_position_disabled.png"
    }
    readonly property QtObject osdScale: QtObject {
        readonly property url active: "qrc:///buttons/b_scale_active.png"
        readonly property url enabled: "qrc:///buttons/b_scale_normal.png"
        readonly property url disabled: "qrc:///buttons/b_scale_disabled.png"
    }
    readonly property QtObject osdAdd: QtObject {
        readonly property url active: "qrc:///buttons/b_general_plus64_active.png"
        readonly property url enabled: "qrc:///buttons/b_general_plus64_normal.png"
        readonly property url disabled: "qrc:///buttons/b_general_plus64_disabled.png"
    }
    readonly property QtObject favoriteAdd: QtObject {
        readonly property url active: "qrc:///buttons/b_favorite_add_active.png"
        readonly property url enabled: "qrc:///buttons/b_favorite_add_normal.png"
        readonly property url disabled: "qrc:///buttons/b_favorite_add_disabled.png"
    }
    readonly property QtObject favoriteDelete: QtObject {
        readonly property url active: "qrc:///buttons/b_favorite_delete_active.png"
        readonly property url enabled: "qrc:///buttons/b_favorite_delete_normal.png"
        readonly property url disabled: "qrc:///buttons/b_favorite_delete_disabled.png"
    }
    readonly property QtObject osdFreeTextPreview: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_preview_free_text_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_preview_free_text_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_preview_free_text_disabled.png"
    }
    readonly property QtObject osdInspSimul: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_preview_inspection_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_preview_inspection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_preview_inspection_disabled.png"
    }
    readonly property QtObject osd32Favorite: QtObject {
        readonly property url active: "qrc:///buttons/osd32_favorite_active.png"
        readonly property url enabled: "qrc:///buttons/osd32_favorite_normal.png"
        readonly property url disabled: "qrc:///buttons/osd32_favorite_disabled.png"
    }
    readonly property QtObject osd32Profiles: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_profiles_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_profiles_normal.png"
        readonly property url disabled: "qrc:///buttons/b_osd_profiles_disabled.png"
    }
    readonly property QtObject fullScreen: QtObject {
        readonly property url active: "qrc:///buttons/b_fullscreen_active.png"
        readonly property url enabled: "qrc:///buttons/b_fullscreen_normal.png"
        readonly property url disabled: "qrc:///buttons/b_fullscreen_disabled.png"
    }
    readonly property QtObject spinboxUp: QtObject {
        readonly property url active: "qrc:///buttons/b_up_active.png"
        readonly property url enabled: "qrc:///buttons/b_up_normal.png"
        readonly property url disabled: "qrc:///buttons/b_up_disabled.png"
    }
    readonly property QtObject spinboxDown: QtObject {
        readonly property url active: "qrc:///buttons/b_down_active.png"
        readonly property url enabled: "qrc:///buttons/b_down_normal.png"
        readonly property url disabled: "qrc:///buttons/b_down_disabled.png"
    }
    readonly property QtObject addressBookLink: QtObject {
        readonly property url active: "qrc:///buttons/addressbook_at_active.png"
        readonly property url enabled: "qrc:///buttons/addressbook_at_normal.png"
        readonly property url disabled: "qrc:///buttons/addressbook_at_disabled.png"
    }
    readonly property QtObject filterMandatory: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_mandatory_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_mandatory_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_mandatory_disabled.png"
    }
    readonly property QtObject buttonValidateProject: QtObject {
        readonly property url active: "qrc:///buttons/b_validate_project_active.png"
        readonly property url enabled: "qrc:///buttons/b_validate_project_normal.png"
        readonly property url disabled: "qrc:///buttons/b_validate_project_disabled.png"
    }
    readonly property QtObject buttonRefreshValidation: QtObject {
        readonly property url active: "qrc:///buttons/b_refresh_validation_active.png"
        readonly property url enabled: "qrc:///buttons/b_refresh_validation_normal.png"
        readonly property url disabled: "qrc:///buttons/b_refresh_validation_disabled.png"
    }
    readonly property QtObject buttonPopupCamRearLocator: QtObject {
        readonly property url active: "qrc:///buttons/b_popup_cam_rear_locator_active.png"
        readonly property url enabled: "qrc:///buttons/b_popup_cam_rear_locator_normal.png"
        readonly property url disabled: "qrc:///buttons/b_popup_cam_rear_locator_disabled.png"
    }
    readonly property QtObject buttonPopupCrawlerTools: QtObject {
        readonly property url active: "qrc:///buttons/b_popup_crawler_tools_active.png"
        readonly property url enabled: "qrc:///buttons/b_popup_crawler_tools_normal.png"
        readonly property url disabled: "qrc:///buttons/b_popup_crawler_tools_disabled.png"
    }
    readonly property QtObject buttonPopupLightLaser: QtObject {
        readonly property url active: "qrc:///buttons/b_popup_light_laser_active.png"
        readonly property url enabled: "qrc:///buttons/b_popup_light_laser_normal.png"
        readonly property url disabled: "qrc:///buttons/b_popup_light_laser_disabled.png"
    }
    readonly property QtObject button3DSensorStartStop: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_sensor_start_stop_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_sensor_start_stop_normal.png"
        readonly property url disabled: "qrc:///buttons/b_3D_sensor_start_stop_disabled.png"
    }
    readonly property QtObject button3DGotoTargetPopup: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_popup_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_popup_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_popup_disabled.png"
    }
    readonly property QtObject button3DGotoCamera: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_camera_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_camera_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_camera_disabled.png"
    }
    readonly property QtObject button3DGotoAddress: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_address_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_address_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_address_disabled.png"
    }
    readonly property QtObject button3DGoToCurrentInspection: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_currentInpection_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_currentInpection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_currentInpection_disabled.png"
    }
    readonly property QtObject button3DGoToSection: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_section_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_section_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_section_disabled.png"
    }
    readonly property QtObject button3DGoToNodeDownstream: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_nodeDownstream_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_nodeDownstream_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_nodeDownstream_disabled.png"
    }
    readonly property QtObject button3D2DTakePhoto: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_takePhoto_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_takePhoto_normal.png"
        readonly property url disabled: "qrc:///buttons/b_3D_takePhoto_disabled.png"
    }
    readonly property QtObject button3DGoToNodeUpstream: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_nodeUpstream_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_nodeUpstream_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_nodeUpstream_disabled.png"
    }
    readonly property QtObject button3DGotoGPS: QtObject {
        readonly property url active: "qrc:///buttons/b_goto_gps_active.png"
        readonly property url enabled: "qrc:///buttons/b_goto_gps_normal.png"
        readonly property url disabled: "qrc:///buttons/b_goto_gps_disabled.png"
    }
    readonly property QtObject button3DEditGPS: QtObject {
        readonly property url active: "qrc:///buttons/b_edit_gps_active.png"
        readonly property url enabled: "qrc:///buttons/b_edit_gps_normal.png"
        readonly property url disabled: "qrc:///buttons/b_edit_gps_disabled.png"
    }
    readonly property QtObject button3DSwitchView: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_2D_switch_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_2D_switch_normal.png"
        readonly property url disabled: "qrc:///buttons/b_3D_2D_switch_disabled.png"
    }
    readonly property QtObject button3DLayersPopup: QtObject {
        readonly property url active: "qrc:///buttons/b_layers_popup_active.png"
        readonly property url enabled: "qrc:///buttons/b_layers_popup_normal.png"
        readonly property url disabled: "qrc:///buttons/b_layers_popup_disabled.png"
    }
    readonly property QtObject button3DLayerMapOnOff: QtObject {
        readonly property url active: "qrc:///buttons/b_map_active.png"
        readonly property url enabled: "qrc:///buttons/b_map_normal.png"
        readonly property url disabled: "qrc:///buttons/b_map_disabled.png"
    }
    readonly property QtObject button3DMoveMapBelowPlan: QtObject {
        readonly property url active: "qrc:///buttons/b_map_move_active.png"
        readonly property url enabled: "qrc:///buttons/b_map_move_normal.png"
        readonly property url disabled: "qrc:///buttons/b_map_move_disabled.png"
    }
    readonly property QtObject button2DPlanRotateMove: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_rotate_move_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_rotate_move_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_rotate_move_disabled.png"
    }
    readonly property QtObject button2DPlanScaleByValue: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_scale_by_value_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_scale_by_value_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_scale_by_value_disabled.png"
    }
    readonly property QtObject button2DPlanScaleMove: QtObject {
        readonly property url active: "qrc:///buttons/b_scale_plan_by_map_active.png"
        readonly property url enabled: "qrc:///buttons/b_scale_plan_by_map_normal.png"
        readonly property url disabled: "qrc:///buttons/b_scale_plan_by_map_disabled.png"
    }
    readonly property QtObject buttonPlanOnOff: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_on-off_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_on-off_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_on-off_disabled.png"
    }
    readonly property QtObject buttonPlanSettings: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_settings_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_settings_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_settings_disabled.png"
    }
    readonly property QtObject buttonPlanImport: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_import_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_import_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_import_disabled.png"
    }
    readonly property QtObject button2DPlanNorthDirection: QtObject {
        readonly property url active: "qrc:///buttons/b_plan_north_direction_active.png"
        readonly property url enabled: "qrc:///buttons/b_plan_north_direction_normal.png"
        readonly property url disabled: "qrc:///buttons/b_plan_north_direction_disabled.png"
    }
    readonly property QtObject buttonLoadOfflineMap: QtObject {
        readonly property url active: "qrc:///buttons/b_load_map_active.png"
        readonly property url enabled: "qrc:///buttons/b_load_map_normal.png"
        readonly property url disabled: "qrc:///buttons/b_load_map_disabled.png"
    }
    readonly property QtObject buttonSaveOfflineMap: QtObject {
        readonly property url active: "qrc:///buttons/b_save_map_active.png"
        readonly property url enabled: "qrc:///buttons/b_save_map_normal.png"
        readonly property url disabled: "qrc:///buttons/b_save_map_disabled.png"
    }
    readonly property QtObject buttonLabelsAutoPosition: QtObject {
        readonly property url active: "qrc:///buttons/b_label_auto_pos_active.png"
        readonly property url enabled: "qrc:///buttons/b_label_auto_pos_normal.png"
        readonly property url disabled: "qrc:///buttons/b_label_auto_pos_disabled.png"
    }
    readonly property QtObject buttonAddNode: QtObject {
        readonly property url active: "qrc:///buttons/b_add_node_active.png"
        readonly property url enabled: "qrc:///buttons/b_add_node_normal.png"
        readonly property url disabled: "qrc:///buttons/b_add_node_disabled.png"
    }
    readonly property QtObject deleteNodeButton: QtObject {
        readonly property url active: "qrc:///buttons/b_delete_node_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete_node_normal.png"
        readonly property url disabled: "qrc:///buttons/b_delete_node_disabled.png"
    }
    readonly property QtObject buttonLogout: QtObject {
        readonly property url active: "qrc:///buttons/b_logout_active.png"
        readonly property url enabled: "qrc:///buttons/b_logout_normal.png"
        readonly property url disabled: "qrc:///buttons/b_logout_disabled.png"
    }
    readonly property QtObject buttonShare: QtObject {
        readonly property url active: "qrc:///buttons/b_share_active.png"
        readonly property url enabled: "qrc:///buttons/b_share_normal.png"
        readonly property url disabled: "qrc:///buttons/b_share_disabled.png"
    }
    readonly property QtObject button3DLayerGridOnOff: QtObject {
        readonly property url active: "qrc:///buttons/b_grid_active.png"
        readonly property url enabled: "qrc:///buttons/b_grid_normal.png"
        readonly property url disabled: "qrc:///buttons/b_grid_disabled.png"
    }
    readonly property QtObject button3DLayerAllLabelOnOff: QtObject {
        readonly property url active: "qrc:///buttons/b_all_label_active.png"
        readonly property url enabled: "qrc:///buttons/b_all_label_normal.png"
        readonly property url disabled: "qrc:///buttons/b_all_label_disabled.png"
    }
    readonly property QtObject button3DLayerObsLabelOnOff: QtObject {
        readonly property url active: "qrc:///buttons/b_obs_label_active.png"
        readonly property url enabled: "qrc:///buttons/b_obs_label_normal.png"
        readonly property url disabled: "qrc:///buttons/b_obs_label_disabled.png"
    }
    readonly property QtObject button2DTopPipeView: QtObject {
        readonly property url active: "qrc:///buttons/b_2D_top_pipe_view_active.png"
        readonly property url enabled: "qrc:///buttons/b_2D_top_pipe_view_normal.png"
        readonly property url disabled: "qrc:///buttons/b_2D_top_pipe_view_disabled.png"
    }
    readonly property QtObject button2DFrontPipeView: QtObject {
        readonly property url active: "qrc:///buttons/b_2D_front_pipe_view_active.png"
        readonly property url enabled: "qrc:///buttons/b_2D_front_pipe_view_normal.png"
        readonly property url disabled: "qrc:///buttons/b_2D_front_pipe_view_disabled.png"
    }
    readonly property QtObject button3DPipeView: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_pipe_view_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_pipe_view_normal.png"
        readonly property url disabled: "qrc:///buttons/b_3D_pipe_view_disabled.png"
    }
    readonly property QtObject buttonPipeInclinationDownstreamNode: QtObject {
        readonly property url active: "qrc:///buttons/b_pipe_inclination_downstream_node_active.png"
        readonly property url enabled: "qrc:///buttons/b_pipe_inclination_downstream_node_normal.png"
        readonly property url disabled: "qrc:///buttons/b_pipe_inclination_downstream_node_disabled.png"
    }
    readonly property QtObject buttonPipeRotationDownstreamNode: QtObject {
        readonly property url active: "qrc:///buttons/b_pipe_rotation_downstream_node_active.png"
        readonly property url enabled: "qrc:///buttons/b_pipe_rotation_downstream_node_normal.png"
        readonly property url disabled: "qrc:///buttons/b_pipe_rotation_downstream_node_disabled.png"
    }
    readonly property QtObject button3DTriangulationTool: QtObject {
        readonly property url active: "qrc:///buttons/b_triangulation_active.png"
        readonly property url enabled: "qrc:///buttons/b_triangulation_normal.png"
        readonly property url disabled: "qrc:///buttons/b_triangulation_disabled.png"
    }
    readonly property QtObject buttonOperationToolsEdit: QtObject {
        readonly property url active: "qrc:///buttons/b_operation_tool_popup_active.png"
        readonly property url enabled: "qrc:///buttons/b_operation_tool_popup_normal.png"
        readonly property url disabled: "qrc:///buttons/b_operation_tool_popup_disabled.png"
    }
    readonly property QtObject buttonNodeXYPositionToolEdit: QtObject {
        readonly property url active: "qrc:///buttons/b_xy_position_tool_active.png"
        readonly property url enabled: "qrc:///buttons/b_xy_position_tool_normal.png"
        readonly property url disabled: "qrc:///buttons/b_xy_position_tool_disabled.png"
    }
    readonly property QtObject buttonAdjustPipeConnection: QtObject {
        readonly property url active: "qrc:///buttons/b_adjust_node_connection_active.png"
        readonly property url enabled: "qrc:///buttons/b_adjust_node_connection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_adjust_node_connection_disabled.png"
    }
    readonly property QtObject buttonNodeElevationToolEdit: QtObject {
        readonly property url active: "qrc:///buttons/b_z_position_tool_active.png"
        readonly property url enabled: "qrc:///buttons/b_z_position_tool_normal.png"
        readonly property url disabled: "qrc:///buttons/b_z_position_tool_disabled.png"
    }
    readonly property QtObject resetMessageFilters: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_clear_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_clear_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_clear_disabled.png"
    }
    readonly property QtObject filterAtex: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_ex_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_ex_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_ex_disabled.png"
    }
    readonly property QtObject filterError: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_error_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_error_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_error_disabled.png"
    }
    readonly property QtObject filterWarning: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_warning_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_warning_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_warning_disabled.png"
    }
    readonly property QtObject filterInfo: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_info_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_info_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_info_disabled.png"
    }
    readonly property QtObject filterQuestion: QtObject {
        readonly property url active: "qrc:///buttons/sign_filter_question_active.png"
        readonly property url enabled: "qrc:///buttons/sign_filter_question_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_filter_question_disabled.png"
    }
    readonly property QtObject yes3dButton: QtObject {
        readonly property url active: "qrc:///buttons/b_yes_3D_inspection_active.png"
        readonly property url enabled: "qrc:///buttons/b_yes_3D_inspection_normal.png"
        readonly property url disabled: "qrc:///buttons/b_yes_3D_inspection_disabled.png"
    }
    readonly property QtObject inclinationMeasurementStop: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_Inclination_Measurement_Stop_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Stop_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Stop_disabled.png"
    }
    readonly property QtObject inclinationMeasurementBackward: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_Inclination_Measurement_Backward_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Backward_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Backward_disabled.png"
    }
    readonly property QtObject inclinationMeasurementForward: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_Inclination_Measurement_Forward_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Forward_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Forward_disabled.png"
    }
    readonly property QtObject inclinationMeasurementManagement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_Inclination_Measurement_Management_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Management_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_Inclination_Measurement_Management_disabled.png"
    }
    readonly property QtObject photoMeasurementPopup: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_photoAndMeasurementTools_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_photoAndMeasurementTools_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_photoAndMeasurementTools_disabled.png"
    }
    readonly property QtObject torvikMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_torvikMeasurement_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_torvikMeasurement_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_torvikMeasurement_disabled.png"
    }
    readonly property QtObject torvikTofMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_torvikMeasurement_tof_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_torvikMeasurement_tof_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_torvikMeasurement_tof_disabled.png"
    }
    readonly property QtObject diameterMeshMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_branch_diameter_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_branch_diameter_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_branch_diameter_disabled.png"
    }
    readonly property QtObject branchMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_branch_inclination_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_branch_inclination_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_branch_inclination_disabled.png"
    }
    readonly property QtObject circularTOFMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_tof_measurement_circular_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_tof_measurement_circular_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_tof_measurement_circular_disabled.png"
    }
    readonly property QtObject noncircularTOFMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_tof_measurement_noncircular_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_tof_measurement_noncircular_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_tof_measurement_noncircular_disabled.png"
    }
    readonly property QtObject mainPipeDiameter: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_mainpipe_diameter_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_mainpipe_diameter_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_mainpipe_diameter_disabled.png"
    }
    readonly property QtObject branchAngleSlider: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_branch_inclination_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_branch_inclination_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_branch_inclination_disabled.png"
    }
    readonly property QtObject sliderLateralDiameter: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_slider_branch_diameter_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_slider_branch_diameter_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_slider_branch_diameter_disabled.png"
    }
    readonly property QtObject cracksMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_cracks_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_cracks_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_cracks_disabled.png"
    }
    readonly property QtObject switchManualAutoCalibration: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_auto_laser_calibration_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_auto_laser_calibration_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_auto_laser_calibration_disabled.png"
    }
    readonly property QtObject waterLevelMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_waterLevel_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_waterLevel_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_waterLevel_disabled.png"
    }
    readonly property QtObject diameter1PointMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_diameter1PointLaser_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_diameter1PointLaser_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_diameter1PointLaser_disabled.png"
    }
    readonly property QtObject diameter3PointsMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_diameter3PointLaser_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_diameter3PointLaser_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_diameter3PointLaser_disabled.png"
    }
    readonly property QtObject crossSectionMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_crossSectionObject_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_crossSectionObject_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_crossSectionObject_disabled.png"
    }
    readonly property QtObject crossSectionDistance: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_slider_cross_section_position_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_slider_cross_section_position_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_slider_cross_section_position_disabled.png"
    }
    readonly property QtObject pipeWallMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_wall_object_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_wall_object_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_wall_object_disabled.png"
    }
    readonly property QtObject diameterPushStickMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_diameterPushStick_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_diameterPushStick_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_diameterPushStick_disabled.png"
    }
    readonly property QtObject diameterPushStickBottomMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_pushStickAtTheBottom_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_pushStickAtTheBottom_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_pushStickAtTheBottom_disabled.png"
    }
    readonly property QtObject diameterPushStickTopMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_pushStickAtTheTop_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_pushStickAtTheTop_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_pushStickAtTheTop_disabled.png"
    }
    readonly property QtObject clockMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_clock_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_clock_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_clock_disabled.png"
    }
    readonly property QtObject bendMeasurement: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_bend_inclination_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_bend_inclination_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_bend_inclination_disabled.png"
    }
    readonly property QtObject sliderBendAngle: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_slider_bend_angle_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_slider_bend_angle_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_slider_bend_angle_disabled.png"
    }
    readonly property QtObject meshShowHide: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_meshShowHideMenu_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_meshShowHideMenu_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_meshShowHideMenu_disabled.png"
    }
    readonly property QtObject meshHide: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_meshHide_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_meshHide_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_meshHide_disabled.png"
    }
    readonly property QtObject meshMinimum: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_meshMinimum_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_meshMinimum_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_meshMinimum_disabled.png"
    }
    readonly property QtObject meshMaximum: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_meshMaximum_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_meshMaximum_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_meshMaximum_disabled.png"
    }
    readonly property QtObject measurementLink: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_measurementLink_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_measurementLink_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_measurementLink_disabled.png"
    }
    readonly property QtObject prospectiveUpDown: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_prospetive_up_down_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_prospetive_up_down_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_prospetive_up_down_disabled.png"
    }
    readonly property QtObject waterLevelUpDown: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_water_level_up_down_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_water_level_up_down_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_water_level_up_down_disabled.png"
    }
    readonly property QtObject toggleRearCircle: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_rear_circle_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_rear_circle_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_rear_circle_disabled.png"
    }
    readonly property QtObject enableBranchSlideRotation: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_branch_rotation_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_branch_rotation_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_branch_rotation_disabled.png"
    }
    readonly property QtObject enableBendSlideRotation: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_bend_rotation_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_bend_rotation_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_bend_rotation_disabled.png"
    }
    readonly property QtObject branchRotationtSlider: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_slider_branch_rotation_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_slider_branch_rotation_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_slider_branch_rotation_disabled.png"
    }
    readonly property QtObject bendRotationtSlider: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_slider_bend_rotation_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_slider_bend_rotation_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_slider_bend_rotation_disabled.png"
    }
    readonly property QtObject auto3pointsCenterElevator: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_autoCenterLaserLift_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_autoCenterLaserLift_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_autoCenterLaserLift_disabled.png"
    }
    readonly property QtObject arrowNextPageIcon: QtObject {
        readonly property url active: "qrc:///controls/b_arrow_next_page_active.png"
        readonly property url enabled: "qrc:///controls/b_arrow_next_page_normal.png"
        readonly property url disabled: "qrc:///controls/b_arrow_next_page_disabled.png"
    }
    readonly property QtObject lowBeamLightSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_low_beam_light_active.png"
        readonly property url enabled: "qrc:///sliders/b_low_beam_light_normal.png"
        readonly property url disabled: "qrc:///sliders/b_low_beam_light_disabled.png"
    }
    readonly property QtObject highBeamLightSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_high_beam_light_active.png"
        readonly property url enabled: "qrc:///sliders/b_high_beam_light_normal.png"
        readonly property url disabled: "qrc:///sliders/b_high_beam_light_disabled.png"
    }
    readonly property QtObject lateralBeamLightSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_lateral_beam_light_active.png"
        readonly property url enabled: "qrc:///sliders/b_lateral_beam_light_normal.png"
        readonly property url disabled: "qrc:///sliders/b_lateral_beam_light_disabled.png"
    }
    readonly property QtObject angleAutoBeamSwitchSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_angle_auto_beam_switch_active.png"
        readonly property url enabled: "qrc:///sliders/b_angle_auto_beam_switch_normal.png"
        readonly property url disabled: "qrc:///sliders/b_angle_auto_beam_switch_disabled.png"
    }
    readonly property QtObject showCameraLightSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_light_active.png"
        readonly property url enabled: "qrc:///sliders/b_light_normal.png"
        readonly property url disabled: "qrc:///sliders/b_light_disabled.png"
    }
    readonly property QtObject opticalZoom: QtObject {
        readonly property url active: "qrc:///sliders/b_camerazoom_active.png"
        readonly property url enabled: "qrc:///sliders/b_camerazoom_normal.png"
        readonly property url disabled: "qrc:///sliders/b_camerazoom_disabled.png"
    }
    readonly property QtObject cameraJoystickSpeedSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_joystick_speed_active.png"
        readonly property url enabled: "qrc:///sliders/b_joystick_speed_normal.png"
        readonly property url disabled: "qrc:///sliders/b_joystick_speed_disabled.png"
    }
    readonly property QtObject cameraRotationSpeedSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_rotation_speed_active.png"
        readonly property url enabled: "qrc:///sliders/b_rotation_speed_normal.png"
        readonly property url disabled: "qrc:///sliders/b_rotation_speed_disabled.png"
    }
    readonly property QtObject cameraPositionSpeedSlider: QtObject {
        readonly property url active: "qrc:///sliders/b_position_speed_active.png"
        readonly property url enabled: "qrc:///sliders/b_position_speed_normal.png"
        readonly property url disabled: "qrc:///sliders/b_position_speed_disabled.png"
    }
    readonly property QtObject newButton: QtObject {
        readonly property url active: "qrc:///buttons/b_general_plus_active.png"
        readonly property url enabled: "qrc:///buttons/b_general_plus_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_general_plus_disabled.png"
    }
    readonly property QtObject editButton: QtObject {
        readonly property url active: "qrc:///buttons/b_edit_active.png"
        readonly property url enabled: "qrc:///buttons/b_edit_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_edit_disabled.png"
    }
    readonly property QtObject editButton64: QtObject {
        readonly property url active: "qrc:///buttons/b_edit64_active.png"
        readonly property url enabled: "qrc:///buttons/b_edit64_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_edit64_disabled.png"
    }
    readonly property QtObject exportButton: QtObject {
        readonly property url active: "qrc:///buttons/b_export_active.png"
        readonly property url enabled: "qrc:///buttons/b_export_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_export_disabled.png"
    }
    readonly property QtObject createLastObsButton: QtObject {
        readonly property url active: "qrc:///buttons/b_create_last_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_create_last_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_create_last_observation_disabled.png"
    }
    readonly property QtObject importButton: QtObject {
        readonly property url active: "qrc:///buttons/b_import_active.png"
        readonly property url enabled: "qrc:///buttons/b_import_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_import_disabled.png"
    }
    readonly property QtObject newProject: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Projekte_neues-Projekt_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Projekte_neues-Projekt_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Projekte_neues-Projekt_disabled.png"
    }
    readonly property QtObject openTavrinWeb: QtObject {
        readonly property url active: "qrc:///buttons/b_cloud_active.png"
        readonly property url enabled: "qrc:///buttons/b_cloud_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_cloud_disabled.png"
    }
    readonly property QtObject exportImport: QtObject {
        readonly property url active: "qrc:///buttons/b_import_export_active.png"
        readonly property url enabled: "qrc:///buttons/b_import_export_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_import_export_disabled.png"
    }
    readonly property QtObject continueProject: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Projekte_Projekt-fortsetzen_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Projekte_Projekt-fortsetzen_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Projekte_Projekt-fortsetzen_disabled.png"
    }
    readonly property QtObject closeProject: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Projekte_Projekt-verlassen_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Projekte_Projekt-verlassen_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Projekte_Projekt-verlassen_disabled.png"
    }
    readonly property QtObject projectData: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Projekt_Projektuebersicht_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Projekt_Projektuebersicht_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Projekt_Projektuebersicht_disabled.png"
    }
    readonly property QtObject projectManagement: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Projekte_Projektverwaltung_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Projekte_Projektverwaltung_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Projekte_Projektverwaltung_disabled.png"
    }
    readonly property QtObject photoGallery: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Fotos_Fotouebersicht_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Fotos_Fotouebersicht_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Fotos_Fotouebersicht_disabled.png"
    }
    readonly property QtObject closeInspection: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Haltungen_Haltung-verlassen_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Haltungen_Haltung-verlassen_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Haltungen_Haltung-verlassen_disabled.png"
    }
    readonly property QtObject combineInspection: QtObject {
        readonly property url active: "qrc:///buttons/b_combine_inspection_active.png"
        readonly property url enabled: "qrc:///buttons/b_combine_inspection_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_combine_inspection_disabled.png"
    }
    readonly property QtObject contactManagement: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Kontaktverwaltung_Kontakte-verwalten_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Kontaktverwaltung_Kontakte-verwalten_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Kontaktverwaltung_Kontakte-verwalten_disabled.png"
    }
    readonly property QtObject newObservation: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Observationen_neue-Observation_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Observationen_neue-Observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Observationen_neue-Observation_disabled.png"
    }
    readonly property QtObject startObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_start_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_start_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_start_observation_disabled.png"
    }
    readonly property QtObject bendObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_bend_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_bend_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_bend_observation_disabled.png"
    }
    readonly property QtObject lateralObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_lateral_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_lateral_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_lateral_observation_disabled.png"
    }
    readonly property QtObject crackObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_crack_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_crack_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_crack_observation_disabled.png"
    }
    readonly property QtObject remarkObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_remark_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_remark_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_remark_observation_disabled.png"
    }
    readonly property QtObject endObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_end_observation_active.png"
        readonly property url enabled: "qrc:///buttons/b_end_observation_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_end_observation_disabled.png"
    }
    readonly property QtObject newObservationWithPhoto: QtObject {
        readonly property url active: "qrc:///buttons/b_confirmation_photo_active.png"
        readonly property url enabled: "qrc:///buttons/b_confirmation_photo_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_confirmation_photo_disabled.png"
    }
    readonly property QtObject enterObservationCode: QtObject {
        readonly property url active: "qrc:///buttons/b_observation_direct_active.png"
        readonly property url enabled: "qrc:///buttons/b_observation_direct_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_observation_direct_disabled.png"
    }
    readonly property QtObject obsPhotoMntPhoto1: QtObject {
        readonly property url active: "qrc:///buttons/b_photo_1_active.png"
        readonly property url enabled: "qrc:///buttons/b_photo_1_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_photo_1_disabled.png"
    }
    readonly property QtObject obsPhotoMntPhoto2: QtObject {
        readonly property url active: "qrc:///buttons/b_photo_2_active.png"
        readonly property url enabled: "qrc:///buttons/b_photo_2_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_photo_2_disabled.png"
    }
    readonly property QtObject obsPhotoMntBasket1: QtObject {
        readonly property url active: "qrc:///buttons/b_delete_basket_1_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete_basket_1_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_delete_basket_1_disabled.png"
    }
    readonly property QtObject obsPhotoMntBasket2: QtObject {
        readonly property url active: "qrc:///buttons/b_delete_basket_2_active.png"
        readonly property url enabled: "qrc:///buttons/b_delete_basket_2_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_delete_basket_2_disabled.png"
    }
    readonly property QtObject videoGallery: QtObject {
        readonly property url active: "qrc:///buttons/Icon_Videos_Videouebersicht_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_Videos_Videouebersicht_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_Videos_Videouebersicht_disabled.png"
    }
    readonly property QtObject folder: QtObject {
        readonly property url active: "qrc:///buttons/Icon_folder_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_folder_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_folder_disabled.png"
    }
    readonly property QtObject observationsList: QtObject {
        readonly property url active: "qrc:///buttons/Icon_observationsn_list_active.png"
        readonly property url enabled: "qrc:///buttons/Icon_observationsn_list_enabled.png"
        readonly property url disabled: "qrc:///buttons/Icon_observationsn_list_disabled.png"
    }
    readonly property QtObject upload: QtObject {
        readonly property url active: "qrc:///buttons/b_upload_to_cloud_active.png"
        readonly property url enabled: "qrc:///buttons/b_upload_to_cloud_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_upload_to_cloud_disabled.png"
    }
    readonly property QtObject download: QtObject {
        readonly property url active: "qrc:///buttons/b_download_from_cloud_active.png"
        readonly property url enabled: "qrc:///buttons/b_download_from_cloud_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_download_from_cloud_disabled.png"
    }
    readonly property QtObject compass: QtObject {
        readonly property url active: "qrc:///buttons/measurement/b_icon_compass.png"
        readonly property url enabled: "qrc:///buttons/measurement/b_icon_compass.png"
        readonly property url disabled: "qrc:///buttons/measurement/b_icon_compass.png"
    }
    readonly property QtObject editAssociatedObservation: QtObject {
        readonly property url active: "qrc:///buttons/b_observation_edit_active.png"
        readonly property url enabled: "qrc:///buttons/b_observation_edit_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_observation_edit_disabled .png"
    }
    readonly property QtObject yes: QtObject {
        readonly property url active: ""
        readonly property url enabled: ""
        readonly property url disabled: ""
    }
    readonly property QtObject no: QtObject {
        readonly property url active: ""
        readonly property url enabled: ""
        readonly property url disabled: ""
    }
    readonly property QtObject file: QtObject {
        readonly property url active: ""
        readonly property url enabled: ""
        readonly property url disabled: ""
    }
    readonly property QtObject backFile: QtObject {
        readonly property url active: "qrc:///buttons/b_back_active.png"
        readonly property url enabled: "qrc:///buttons/b_back_disabled.png"
        readonly property url disabled: "qrc:///buttons/b_back_normal.png"
    }
    readonly property QtObject pauseVideoRecording: QtObject {
        readonly property url active: "qrc:///buttons/b_rec_active.png"
        readonly property url enabled: "qrc:///buttons/b_rec_active.png"
        readonly property url disabled: "qrc:///buttons/b_rec_disabled.png"
    }
    // A paused recording shows on the button what it is, not the dot of no recording.
    readonly property QtObject resumeVideoRecording: QtObject {
        readonly property url active: "qrc:///buttons/b_pause_active.png"
        readonly property url enabled: "qrc:///buttons/b_pause_active.png"
        readonly property url disabled: "qrc:///buttons/b_pause_disabled.png"
    }
    readonly property QtObject stopVideoRecording: QtObject {
        readonly property url active: "qrc:///buttons/b_rec_long_active.png"
        readonly property url enabled: "qrc:///buttons/b_rec_long_active.png"
        readonly property url disabled: "qrc:///buttons/b_rec_long_disabled.png"
    }
    readonly property QtObject subItemIcon: QtObject {
        readonly property url active: ""
        readonly property url enabled: "qrc:///controls/sub_item_icon.png"
        readonly property url disabled: "qrc:///controls/sub_item_icon.png"
    }
    readonly property QtObject arrowSubItemsIcon: QtObject {
        readonly property url active: ""
        readonly property url enabled: "qrc:///controls/arrow_sub_items.png"
        readonly property url disabled: "qrc:///controls/arrow_sub_items.png"
    }
    readonly property QtObject searchIcon: QtObject {
        readonly property url active: ""
        readonly property url enabled: "qrc:///controls/search_icon.png"
        readonly property url disabled: ""
    }
    readonly property QtObject autoExposureManualMode: QtObject {
        readonly property url active: "qrc:///buttons/sign_manual_exposure_active.png"
        readonly property url enabled: "qrc:///buttons/sign_manual_exposure_normal.png"
        readonly property url disabled: "qrc:///buttons/sign_manual_exposure_normal.png"
    }
    readonly property QtObject osdCaptionVisibility: QtObject {
        readonly property url active: "qrc:///buttons/osd_caption_active.png"
        readonly property url enabled: "qrc:///buttons/osd_caption_disabled.png"
        readonly property url disabled: "qrc:///buttons/osd_caption_normal.png"
    }
    readonly property QtObject osdCaptionVisibilityButton: QtObject {
        readonly property url active: "qrc:///buttons/b_osd_caption_active.png"
        readonly property url enabled: "qrc:///buttons/b_osd_caption_disabled.png"
        readonly property url disabled: "qrc:///buttons/b_osd_caption_normal.png"
    }
    readonly property QtObject osdCopy: QtObject {
        readonly property url active: "qrc:///buttons/b_copy64_disabled.png"
        readonly property url enabled: "qrc:///buttons/b_copy64_normal.png"
        readonly property url disabled: "qrc:///buttons/b_copy64_active.png"
    }
    readonly property QtObject cameraCopy: QtObject {
        readonly property url active: "qrc:///buttons/b_copy64_disabled.png"
        readonly property url enabled: "qrc:///buttons/b_copy64_normal.png"
        readonly property url disabled: "qrc:///buttons/b_copy64_active.png"
    }
    readonly property QtObject buttonToggleFullSplitPipeViewscreen: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_fullscreen_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_fullscreen_normal.png"
        readonly property url disabled: ""
    }
    readonly property QtObject buttonToggleRotationTranslationPipeViewscreen: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_rotation_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_rotation_normal.png"
        readonly property url disabled: ""
    }
    readonly property QtObject button3DZoomPlusPipeViewscreen: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_zoom_plus_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_zoom_plus_normal.png"
        readonly property url disabled: ""
    }
    readonly property QtObject button3DZoomMinusPipeViewscreen: QtObject {
        readonly property url active: "qrc:///buttons/b_3D_zoom_minus_active.png"
        readonly property url enabled: "qrc:///buttons/b_3D_zoom_minus_normal.png"
        readonly property url disabled: ""
    }
    readonly property QtObject geoPositionLink: QtObject {
        readonly property url active: "qrc:///buttons/measurement/l_geoPositionLink_active.png"
        readonly property url enabled: "qrc:///buttons/measurement/l_geoPositionLink_normal.png"
        readonly property url disabled: "qrc:///buttons/measurement/l_geoPositionLink_disable.png"
    }
    readonly property QtObject smartCameraMovement: QtObject {
        readonly property url active: "qrc:///buttons/b_smart_camera_active.png"
        readonly property url enabled: "qrc:///buttons/b_smart_camera_normal.png"
        readonly property url disabled: "qrc:///buttons/b_smart_camera_disactive.png"
    }
    readonly property QtObject pinSmartCameraMovement: QtObject {
        readonly property url active: "qrc:///buttons/b_smart_camera_pin_active.png"
        readonly property url enabled: "qrc:///buttons/b_smartCamera_pin_enabled.png"
        readonly property url disabled: "qrc:///buttons/b_smart_camera_pin_normal.png"
    }
    readonly property url pictureFlipActiveStatus: "qrc:///buttons/b_90_left_flip_status.png"
    readonly property QtObject cursorIcon: QtObject {
        readonly property url enabled: "qrc:///general/cursor.png"
    }
    readonly property QtObject geoPositionCursor: QtObject {
        readonly property url normal: "qrc:///buttons/measurement/geoPositionCursor_normal.svg"
        readonly property url marked: "qrc:///buttons/measurement/geoPositionCursor_marked.svg"
        readonly property url error: "qrc:///buttons/measurement/geoPositionCursor_error.svg"
    }
    readonly property QtObject popUpArea: QtObject {
        readonly property url fullStop: "qrc:///popup-areas/FullStop.png"
        readonly property url remoteControl: "qrc:///popup-areas/RemoteControlActive.png"
    }
    readonly property QtObject messageBox: QtObject {
        readonly property url error: "qrc:///messagebox/MessageIconError.png"
        readonly property url warning: "qrc:///messagebox/MessageIconWarning.png"
        readonly property url info: "qrc:///messagebox/MessageIconInformation.png"
        readonly property url question: "qrc:///messagebox/MessageIconQuestion.png"
        readonly property url errorDark: "qrc:///messagebox/MessageIconError_dark.png"
    }
    readonly property QtObject messageCategory: QtObject {
        readonly property url atex: "qrc:///messagebox/MessageCategoryAtex.png"
        readonly property url velk: "qrc:///messagebox/MessageCategoryVelk.png"
        readonly property url general: "qrc:///messagebox/MessageCategoryGeneral.png"
    }
    readonly property QtObject cutter: QtObject {
        readonly property QtObject buttonPopupCutterControl: QtObject {
            readonly property url active: "qrc:///buttons/cutter/b_cutter_active.png"
            readonly property url enabled: "qrc:///buttons/cutter/b_cutter_normal.png"
            readonly property url disabled: "qrc:///buttons/cutter/b_cutter_disabled.png"
        }
        readonly property QtObject cutterSpeedSlider: QtObject {
            readonly property url active: "qrc:///sliders/b_cutter_rotation_active.png"
            readonly property url enabled: "qrc:///sliders/b_cutter_rotation_normal.png"
            readonly property url disabled: "qrc:///sliders/b_cutter_rotation_disabled.png"
        }
        readonly property QtObject cutterLightSlider: QtObject {
            readonly property url active: "qrc:///sliders/b_cutter_light_active.png"
            readonly property url enabled: "qrc:///sliders/b_cutter_light_normal.png"
            readonly property url disabled: "qrc:///sliders/b_cutter_light_disabled.png"
        }
        readonly property QtObject buttonEnableCutter: QtObject {
            readonly property url active: "qrc:///buttons/cutter/b_cutter_enable_active.png"
            readonly property url enabled: "qrc:///buttons/cutter/b_cutter_enable_normal.png"
            readonly property url disabled: "qrc:///buttons/cutter/b_cutter_enable_disabled.png"
        }
        readonly property QtObject buttonCutterCamera: QtObject {
            readonly property url active: "qrc:///buttons/cutter/b_cam_cutter_active.png"
            readonly property url enabled: "qrc:///buttons/cutter/b_cam_cutter_normal.png"
            readonly property url disabled: "qrc:///buttons/cutter/b_cam_cutter_disabled.png"
        }
        readonly property QtObject buttonCutterAxisAuto: QtObject {
            readonly property url active: "qrc:///buttons/cutter/b_cutter_axis_auto_active.png"
            readonly property url enabled: "qrc:///buttons/cutter/b_cutter_axis_auto_normal.png"
            readonly property url disabled: "qrc:///buttons/cutter/b_cutter_axis_auto_disabled.png"
        }
        readonly property QtObject buttonCameraCleaning: QtObject {
            readonly property url active: "qrc:///buttons/cutter/b_camera_cleaning_active.png"
            readonly property url enabled: "qrc:///buttons/cutter/b_camera_cleaning_normal.png"
            readonly property url disabled: "qrc:///buttons/cutter/b_camera_cleaning_disabled.png"
        }
    }
    readonly property QtObject extraAreas: QtObject {
        readonly property QtObject camPan: QtObject {
            readonly property url background: "qrc:///extra-areas/camPanTilt_background.png"
            readonly property url pos: "qrc:///extra-areas/camPanTilt_pos.png"
            readonly property url rotationV: "qrc:///extra-areas/camPanTilt_rotation_V.png"
            readonly property url rotationH: "qrc:///extra-areas/camPanTilt_rotation_H.png"
        }
        readonly property QtObject insertionPosition: QtObject {
            readonly property url background: "qrc:///extra-areas/insertion_background.png"
            readonly property url pos: "qrc:///extra-areas/insertion_position.png"
            readonly property url rotation: "qrc:///extra-areas/insertion_rotation.png"
        }
        readonly property QtObject crawler: QtObject {
            readonly property url crawler: "qrc:///extra-areas/CrawlerRoll_crawler.png"
            readonly property url normal: "qrc:///extra-areas/CrawlerRoll_normal.png"
            readonly property url stop: "qrc:///extra-areas/CrawlerRoll_stop.png"
            readonly property url tipLeft: "qrc:///extra-areas/CrawlerRoll_tipLeft.png"
            readonly property url tipRight: "qrc:///extra-areas/CrawlerRoll_tipRight.png"
        }
        readonly property QtObject lightAndFocusIcon: QtObject {
            readonly property url enabled: "qrc:///extra-areas/lightAndFocusIcon.png"
        }
        readonly property QtObject lightIcon: QtObject {
            readonly property url enabled: "qrc:///extra-areas/lightControlIcon.png"
        }
        readonly property QtObject crawlerSpeedInfo: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_background_3places.png"
        }
        readonly property QtObject camRear: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_camRear_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_camRear_Off.png"
        }
        readonly property QtObject crawlerAntiRollOnOff: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_AntiRoll_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_AntiRoll_Off.png"
        }
        readonly property QtObject clutch: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_clutch_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_clutch_Off.png"
        }
        readonly property QtObject cruiseControl: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_cruiseControl_active.png"
            readonly property url disabled: "qrc:///extra-areas/sign_cruiseControl.png"
        }
        readonly property QtObject laser: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_Laser_active.png"
            readonly property url disabled: "qrc:///extra-areas/sign_Laser.png"
        }
        readonly property QtObject locator: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_locator_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_locator_Off.png"
        }
        readonly property QtObject manualReel: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_manualReel_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_manualReel_Off.png"
        }
        readonly property QtObject invertReelMode: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_InvertReel_On.png"
            readonly property url disabled: "qrc:///extra-areas/sign_InvertReel_Off.png"
        }
        readonly property QtObject elevatorPositionInfo: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_elevatorPosition_normal.png"
            readonly property url disabled: "qrc:///extra-areas/sign_elevatorPosition_disabled.png"
        }
        readonly property QtObject mf: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_mf_on.png"
            readonly property url disabled: "qrc:///extra-areas/sign_mf_off.png"
        }
        readonly property QtObject tiltMeasurementBackward: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_tiltMeasurementBackward_on.png"
            readonly property url disabled: "qrc:///extra-areas/sign_tiltMeasurementBackward_off.png"
        }
        readonly property QtObject tiltMeasurementForward: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_tiltMeasurementForward_on.png"
            readonly property url disabled: "qrc:///extra-areas/sign_tiltMeasurementForward_off.png"
        }
        readonly property QtObject insertionControl: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_insertion_joystick_active.png"
            readonly property url disabled: "qrc:///extra-areas/sign_insertion_joystick.png"
        }
        readonly property QtObject cameraControl: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_camera_joystick_active.png"
            readonly property url disabled: "qrc:///extra-areas/sign_camera_joystick.png"
        }
        readonly property QtObject cutterControl: QtObject {
            readonly property url enabled: "qrc:///extra-areas/sign_cutter_joystick_active.png"
            readonly property url disabled: "qrc:///extra-areas/sign_cutter_joystick.png"
        }
    }
}
