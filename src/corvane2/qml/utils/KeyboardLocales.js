.pragma library

// The virtual keyboard's locale and active locales for a language code of the settings.
var _table = {
    "en_GB": ["en_GB", ["en_GB"]],
    "en_US": ["en_US", ["en_US"]],
    "en_AU": ["en_AU", ["en_AU"]],
    "de": ["de_DE", ["de_DE"]],
    "da": ["da_DK", ["da_DK", "is_IS"]],
    "fr_FR": ["fr_FR", ["fr_FR"]],
    "it_IT": ["it_IT", ["it_IT"]],
    "es_SPA": ["es_ES", ["es_ES"]],
    "sv_SE": ["sv_SE", ["sv_SE", "is_IS"]],
    "bs": ["bs_BS", ["bs_BS", "en_GB"]],
    "bg": ["bg_BG", ["bg_BG", "en_GB"]],
    "cs": ["cs_CZ", ["cs_CZ"]],
    "el": ["el_GR", ["el_GR", "en_GB"]],
    "et": ["et_EE", ["et_EE"]],
    "fi": ["fi_FI", ["fi_FI"]],
    "he": ["he_IL", ["he_IL", "en_GB"]],
    "hr": ["hr_HR", ["hr_HR"]],
    "hu": ["hu_HU", ["hu_HU"]],
    "ja": ["ja_JP", ["ja_JP", "en_GB"]],
    "lv": ["lv_LV", ["lv_LV"]],
    "lt": ["lt_LT", ["lt_LT"]],
    "nl_NL": ["nl_NL", ["nl_NL"]],
    "nl_BE": ["nl_BE", ["nl_BE"]],
    "no_NO": ["nb_NO", ["nb_NO", "is_IS"]],
    "pl": ["pl_PL", ["pl_PL"]],
    "pt_PT": ["pt_PT", ["pt_PT"]],
    "ro": ["ro_RO", ["ro_RO"]],
    "ru": ["ru_RU", ["ru_RU", "en_GB"]],
    "sk": ["sk_SK", ["sk_SK"]],
    "sl": ["sl_SI", ["sl_SI"]],
    "sr_SP": ["sr_SP", ["sr_SP", "en_GB", "ru_RU"]],
    "tr": ["tr_TR", ["tr_TR"]],
    "zh_CN": ["zh_CN", ["zh_CN", "en_GB"]],
    "zh_TW": ["zh_TW", ["zh_TW", "en_GB"]],
    "uk_UA": ["uk_UA", ["uk_UA", "ru_RU", "en_GB"]]
}

function keyboardLocale(languageCode) {
    return _table.hasOwnProperty(languageCode) ? _table[languageCode][0] : "en_GB"
}

function activeLocales(languageCode) {
    return _table.hasOwnProperty(languageCode) ? _table[languageCode][1].slice() : ["en_GB"]
}
