pragma Singleton
import QtQuick 2.15

// The user interface languages with the data template that each makes the default.
ListModel {
    id: model

    function getModelIndexByLanguageCode(code) {
        for (var i = 0; i < count; ++i) {
            if (get(i).localeCode === code)
                return i
        }
        return -1
    }
    function getDefaultTemplateIdForLanguageCode(code) {
        var index = getModelIndexByLanguageCode(code)
        return index < 0 ? "" : get(index).defaultTemplateId
    }

    ListElement { displayName: "English (Great Britain)"; localeCode: "en_GB"; defaultTemplateId: "59d6c57c-fa22-4ed4-865d-7afb520d6f95" }
    ListElement { displayName: "English (US)"; localeCode: "en_US"; defaultTemplateId: "90343c5a-d0d5-442e-a684-86f652c69caf" }
    ListElement { displayName: "English (Australia)"; localeCode: "en_AU"; defaultTemplateId: "cb8adcb5-0e2a-4c54-beab-5e6ff5edaedb" }
    ListElement { displayName: "Deutsch"; localeCode: "de"; defaultTemplateId: "5a536be0-7918-4de9-aaeb-a2afc3301415" }
    ListElement { displayName: "Dansk"; localeCode: "da"; defaultTemplateId: "d3a81d56-4b97-427c-9018-ab5b2e347e06" }
    ListElement { displayName: "Français"; localeCode: "fr_FR"; defaultTemplateId: "f7e4097d-06ce-425f-9e85-d691348e1c0e" }
    ListElement { displayName: "Italiano"; localeCode: "it_IT"; defaultTemplateId: "33c135bd-59d5-4138-b468-8c025dd0ce51" }
    ListElement { displayName: "Español"; localeCode: "es_SPA"; defaultTemplateId: "3233ba9d-8032-447a-a165-5d9ba63a5a4f" }
    ListElement { displayName: "Svenska"; localeCode: "sv_SE"; defaultTemplateId: "3b7bc454-0f4e-4c8c-9f80-9dc6093755e3" }
    ListElement { displayName: "Čeština\nCzech"; localeCode: "cs"; defaultTemplateId: "c37b1f5a-9908-4d33-8bd4-3e12fbfb1dcf" }
    ListElement { displayName: "Ελληνικά\nGreek"; localeCode: "el"; defaultTemplateId: "0b0ac407-614e-4151-ba89-51641f8a56d3" }
    ListElement { displayName: "Suomi"; localeCode: "fi"; defaultTemplateId: "44a8bc00-97fc-4651-a893-4c5a9fdfb08c" }
    ListElement { displayName: "עִברִית\nHebrew"; localeCode: "he"; defaultTemplateId: "b0f95109-892a-4918-bab4-32b783e04df7" }
    ListElement { displayName: "Hrvatski"; localeCode: "hr"; defaultTemplateId: "1b081466-96be-49bb-a833-a72fa91a299d" }
    ListElement { displayName: "Magyar"; localeCode: "hu"; defaultTemplateId: "ab3b93fe-1326-4af0-a3be-a9ed24f34320" }
    ListElement { displayName: "日本語\nJapanese"; localeCode: "ja"; defaultTemplateId: "d30c92ce-190d-4b11-8afc-4b9b3a817652" }
    ListElement { displayName: "Lietuvių"; localeCode: "lt"; defaultTemplateId: "6b728fe1-8f2d-4ae5-8fcd-f7164eb10bda" }
    ListElement { displayName: "Nederlands (Nederland)"; localeCode: "nl_NL"; defaultTemplateId: "3c7f9686-5843-4d2f-8a30-989d2830770f" }
    ListElement { displayName: "Nederlands (België)"; localeCode: "nl_BE"; defaultTemplateId: "b59b0109-fbe5-4d07-9f71-4f224775d37a" }
    ListElement { displayName: "Norsk (bokmål)"; localeCode: "no_NO"; defaultTemplateId: "284b6fd3-5c0d-45f1-8ddf-b08eaeb28163" }
    ListElement { displayName: "Polski"; localeCode: "pl"; defaultTemplateId: "479839de-8153-4b56-a67f-7a90f001baa6" }
    ListElement { displayName: "Português (Portugal)"; localeCode: "pt_PT"; defaultTemplateId: "3141b5b5-119f-4b3f-abae-f59f61359182" }
    ListElement { displayName: "Română"; localeCode: "ro"; defaultTemplateId: "8f536fa0-95ce-498c-8479-17173e2a3623" }
    ListElement { displayName: "Pусский"; localeCode: "ru"; defaultTemplateId: "53d997b7-b206-454c-8334-6e4852145e84" }
    ListElement { displayName: "Slovenský"; localeCode: "sk"; defaultTemplateId: "632f4810-a21d-4d8e-bf95-583527735fdc" }
    ListElement { displayName: "Slovenščina"; localeCode: "sl"; defaultTemplateId: "1e8bc070-ac7f-4ad8-838d-0174b7c60df6" }
    ListElement { displayName: "Srpski"; localeCode: "sr_SP"; defaultTemplateId: "f6aa49d5-8820-40f3-b4bc-f2116d83f07c" }
    ListElement { displayName: "简体中文\nChinese simplified, (China)"; localeCode: "zh_CN"; defaultTemplateId: "6d47ffb4-80a3-4911-9307-32a52ede283e" }
    ListElement { displayName: "繁體中文\nChinese traditional, (Taiwan)"; localeCode: "zh_TW"; defaultTemplateId: "59d6c57c-fa22-4ed4-865d-7afb520d6f95" }
    ListElement { displayName: "Українська (Ukrainian)"; localeCode: "uk_UA"; defaultTemplateId: "795d2d8f-2d44-4d8b-bee5-d1c3a0ddfc07" }
}
