#!/usr/bin/env python3
# Writes the simulated unit's sample data set into this folder: the catalog/template registry,
# the observation catalogs of sections, laterals and manholes in English and German for Germany
# and in English for the United Kingdom, a data template per catalog with its program views,
# captions and value lists, the catalogs' joining and the unit's allowed catalogs. Catalog texts are written as [[text]]; the unit scrambles them
# as it installs the catalogs. Run it again after changing the tables below.
import json
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

# The data set's variants: English and German for Germany, English for the United Kingdom
# (its own catalogs and templates, with the English texts). A variant's country and language.
LANGUAGES = [("ENG", "en"), ("DEU", "de"), ("UK", "uk")]
COUNTRIES = {"ENG": "D", "DEU": "D", "UK": "UK"}
REGISTRY_LANGUAGES = {"ENG": "ENG", "DEU": "DEU", "UK": "ENG"}


def t(en, de):
    return {"ENG": en, "DEU": de, "UK": en}


# Parameters of the catalogs: id, data type, column, caption, prefix, suffix, unit, placeholder,
# range.
PARAMS = {
    "CLK1": ("INT", "COL_ID_CLK1", t("Clock position", "Uhrlage"), t("at", "bei"),
             t("o'clock", "Uhr"), "", "@CLK", (1, 12)),
    "CLK2": ("INT", "COL_ID_CLK2", t("Clock position to", "Uhrlage bis"), t("to", "bis"),
             t("o'clock", "Uhr"), "", "@CLK2", (1, 12)),
    "QPCT": ("INT", "COL_ID_QUANT1", t("Extent", "Ausmass"), t("extent", "Ausmass"), t("", ""),
             "%", "@Q1", (0, 100)),
    "QMM": ("INT", "COL_ID_QUANT1", t("Width", "Breite"), t("width", "Breite"), t("", ""), "mm",
            "@Q1", (0, 2000)),
    "QBY": ("INT", "COL_ID_QUANT1", t("Dimension", "Abmessung"), t("by", "um"), t("", ""), "mm",
            "@Q1", (0, 2000)),
    "QDIA": ("INT", "COL_ID_QUANT1", t("Diameter", "Durchmesser"), t("diameter", "Durchmesser"),
             t("", ""), "mm", "@Q1", (0, 2000)),
    "QDEG": ("INT", "COL_ID_QUANT1", t("Angle", "Winkel"), t("by", "um"), t("", ""), "°", "@Q1",
             (0, 180)),
    "REM": ("TXT", "COL_ID_REMARKS", t("Remark", "Bemerkung"), t("", ""), t("", ""), "", "@REM",
            None),
    "CD": ("TXT", "COL_ID_CD", t("Continuous defect", "Streckenschaden"), t("", ""), t("", ""), "",
           "@CD", None),
}

# The continuous-defect list of the catalog (start, change, end).
CD_LIST = [("A", "1", t("Start", "Anfang")), ("C", "3", t("Change", "Änderung")),
           ("B", "9", t("End", "Ende"))]

# Code classes and their codes. A code: letters, text, characterisations (letter, text,
# optional second characterisations), parameters, flags (type flags of the base code).
# Characterisation texts are joined to the code's text in the observation text, with the
# placeholders of its parameters; the second clock position has none of its own, its text
# comes with the first one's.
CONNECTION_FLAG = 8
BEND_FLAG = 1024

CLASSES = [
    (t("Structural defects", "Bauliche Schäden"), [
        ("AA", t("Deformation", "Verformung"),
         [("A", t("vertical", "vertikal")), ("B", t("horizontal", "horizontal"))],
         ["QPCT", "CLK1", "CLK2", "CD", "REM"], 0),
        ("AB", t("Crack", "Riss"),
         [("A", t("hairline crack", "Haarriss"),
           [("A", t("longitudinal", "längs")), ("B", t("circumferential", "in Umfangsrichtung")),
            ("C", t("complex", "komplex"))]),
          ("B", t("crack", "Riss"),
           [("A", t("longitudinal", "längs")), ("B", t("circumferential", "in Umfangsrichtung")),
            ("C", t("complex", "komplex"))]),
          ("C", t("open crack", "klaffender Riss"),
           [("A", t("longitudinal", "längs")), ("B", t("circumferential", "in Umfangsrichtung")),
            ("C", t("complex", "komplex"))])],
         ["QMM", "CLK1", "CLK2", "CD", "REM"], 0),
        ("AC", t("Break/collapse", "Rohrbruch/Einsturz"),
         [("A", t("break", "Bruch")), ("B", t("missing pieces", "fehlende Scherben")),
          ("C", t("collapse", "Einsturz"))],
         ["CLK1", "CLK2", "CD", "REM"], 0),
        ("AF", t("Surface damage", "Oberflächenschaden"),
         [("A", t("increased roughness", "erhöhte Rauheit")),
          ("B", t("spalling", "Abplatzung")), ("C", t("aggregate visible", "Zuschlag sichtbar")),
          ("D", t("aggregate projecting", "Zuschlag ragt heraus")),
          ("E", t("aggregate missing", "Zuschlag fehlt")),
          ("H", t("reinforcement visible", "Bewehrung sichtbar")),
          ("J", t("corrosion", "Korrosion"))],
         ["CLK1", "CLK2", "CD", "REM"], 0),
        ("AG", t("Intruding connection", "Einragender Anschluss"), [],
         ["QBY", "CLK1", "REM"], 0),
        ("AH", t("Defective connection", "Schadhafter Anschluss"),
         [("A", t("wrong position", "falsche Lage")),
          ("B", t("connecting pipe protrudes", "Anschlussrohr ragt zurück")),
          ("C", t("damaged", "beschädigt")), ("D", t("blocked", "verschlossen"))],
         ["CLK1", "REM"], 0),
        ("AJ", t("Displaced joint", "Verschobene Verbindung"),
         [("A", t("longitudinal", "längs")), ("B", t("radial", "radial")),
          ("C", t("angular", "Knick"))],
         ["QBY", "CLK1", "CD", "REM"], 0),
    ]),
    (t("Operational defects", "Betriebliche Schäden"), [
        ("BA", t("Roots", "Wurzeln"),
         [("A", t("fine roots", "Pfahlwurzel fein")), ("B", t("tap root", "Pfahlwurzel")),
          ("C", t("complex root mass", "Wurzelgeflecht"))],
         ["QPCT", "CLK1", "CLK2", "CD", "REM"], 0),
        ("BB", t("Attached deposits", "Anhaftende Stoffe"),
         [("A", t("encrustation", "Inkrustation")), ("B", t("grease", "Fett")),
          ("C", t("fouling", "Bewuchs"))],
         ["QPCT", "CLK1", "CLK2", "CD", "REM"], 0),
        ("BC", t("Settled deposits", "Ablagerungen"),
         [("A", t("fine", "fein")), ("B", t("coarse", "grob")),
          ("C", t("hard or compacted", "hart oder verfestigt"))],
         ["QPCT", "CLK1", "CLK2", "CD", "REM"], 0),
        ("BF", t("Infiltration", "Infiltration"),
         [("A", t("seeping", "Eindringen")), ("B", t("dripping", "Tropfen")),
          ("C", t("running", "Fliessen")), ("D", t("gushing", "Spritzen"))],
         ["CLK1", "CD", "REM"], 0),
    ]),
    (t("Connections and repairs", "Anschlüsse und Reparaturen"), [
        ("CA", t("Connection", "Anschluss"),
         [("A", t("junction, open", "Abzweig offen")),
          ("B", t("junction, closed", "Abzweig verschlossen")),
          ("C", t("saddle, open", "Sattelstück offen")),
          ("E", t("drilled connection, open", "Anbohrung offen"))],
         ["QDIA", "CLK1", "REM"], CONNECTION_FLAG),
        ("CB", t("Point repair", "Reparatur"),
         [("A", t("pipe replaced", "Rohr ausgewechselt")),
          ("B", t("patch repair", "Manschette")), ("C", t("injected mortar", "Injektion")),
          ("D", t("lining", "Auskleidung"))],
         ["CLK1", "CLK2", "CD", "REM"], 0),
        ("CC", t("Bend", "Richtungsänderung"),
         [("A", t("left", "links")), ("B", t("right", "rechts")), ("C", t("up", "oben")),
          ("D", t("down", "unten"))],
         ["QDEG", "REM"], BEND_FLAG),
    ]),
    (t("Remarks and photos", "Bemerkungen und Fotos"), [
        ("DA", t("General photograph", "Allgemeines Foto"), [], ["REM"], 0),
        ("DB", t("General remark", "Allgemeine Bemerkung"), [], ["REM"], 0),
        ("DD", t("Water level", "Wasserstand"), [], ["QPCT", "REM"], 0),
    ]),
    (t("Start and end", "Anfang und Ende"), [
        ("DC", t("Survey abandoned", "Untersuchung abgebrochen"),
         [("A", t("obstruction", "Hindernis")), ("B", t("high water level", "hoher Wasserstand")),
          ("C", t("equipment failure", "Gerätestörung")), ("Z", t("other reason", "anderer Grund"))],
         ["REM"], 0),
        ("CD", t("Start node", "Anfangsknoten"),
         [("A", t("at manhole", "am Schacht")), ("B", t("at pipe", "an der Leitung"))],
         ["REM"], 0),
        ("CE", t("End node", "Endknoten"),
         [("A", t("at manhole", "am Schacht")), ("B", t("at pipe", "an der Leitung"))],
         ["REM"], 0),
    ]),
]

# Catalogs: object type, registry key per language, the letter the codes start with.
CATALOG_KINDS = [
    ("SEC", "sec", dict(t("Sewer EN 13508", "Kanal EN 13508"), UK="Sewer EN 13508 UK"), "B"),
    ("LAT", "lat", dict(t("Lateral EN 13508", "Anschlussleitung EN 13508"),
                        UK="Lateral EN 13508 UK"), "B"),
    ("NOD", "nod", dict(t("Manhole EN 13508", "Schacht EN 13508"), UK="Manhole EN 13508 UK"),
     "D"),
]

# The standard every catalog codes by: the project form names a standard by the description of
# its catalogs, so each catalog describes the standard, not itself.
STANDARD = "EN 13508-2"

# The templates' names as the project form offers them.
TEMPLATE_NAMES = {
    "sec": dict(t("Sewer data", "Kanaldaten"), UK="Sewer data UK"),
    "lat": dict(t("Lateral data", "Anschlussleitungsdaten"), UK="Lateral data UK"),
    "nod": dict(t("Manhole data", "Schachtdaten"), UK="Manhole data UK"),
}


def catalog_id(kind, lang):
    # The German catalogs keep the ids the unit's projects know.
    return "cat-%s-%s" % ({"DEU": "d", "ENG": "en", "UK": "uk"}[lang], kind)


def template_id(kind, lang):
    return "T-%s-%s" % ({"DEU": "d", "ENG": "en", "UK": "uk"}[lang], kind)


def row(name, fields):
    return "  <%s>%s</%s>\n" % (name, "".join(
        "<%s>%s</%s>" % (k, v, k) for k, v in fields if v is not None and v != ""), name)


def marked(text):
    return "[[%s]]" % escape(text)


def placeholders(names):
    return "".join(" " + PARAMS[n][6] for n in names if n != "CLK2")


def catalog_xml(kind, letter, lang, key):
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- The simulated unit's observation catalog: %s. Texts in [[...]] are scrambled "
           "when it is installed. -->\n" % escape(key[lang]), "<KTCAT>\n"]
    out.append(row("CATALOG", [("CAT_PK", catalog_id(kind, lang)), ("CAT_Country", COUNTRIES[lang]),
                               ("CAT_Language", REGISTRY_LANGUAGES[lang]), ("CAT_ObjectType", kind.upper()),
                               ("CAT_BaseType", "EN"), ("CAT_CustomType", "13508-2"),
                               ("CAT_Description", escape(STANDARD))]))
    out.append(row("CATPRO", [("PRO_PK", "P1"), ("PRO_SortOrder", "1")]))
    orders = {"COL_ID_CD": 1, "COL_ID_QUANT1": 2, "COL_ID_CLK1": 3, "COL_ID_CLK2": 4,
              "COL_ID_REMARKS": 5}
    for pk, (dtype, column, caption, prefix, suffix, unit, placeholder, _) in PARAMS.items():
        out.append(row("PARAM", [("PARAM_PK", pk), ("PARAM_Caption", marked(caption[lang])),
                                 ("PARAM_SortOrder", str(orders[column])),
                                 ("PARAM_Prefix", marked(prefix[lang]) if prefix[lang] else ""),
                                 ("PARAM_Suffix", marked(suffix[lang]) if suffix[lang] else ""),
                                 ("PARAM_DataType", dtype), ("PARAM_Unit", escape(unit)),
                                 ("PARAM_Placeholder", placeholder)]))
    columns = sorted({p[1] for p in PARAMS.values()})
    for column in columns:
        dtype = next(p[0] for p in PARAMS.values() if p[1] == column)
        out.append(row("COL", [("COL_Profile_FK", "P1"), ("COL_Column_ID", marked(column)),
                               ("COL_DataType", dtype)]))
    out.append(row("LC", [("LC_PK", "L1"), ("LC_Class_ID", marked("LC_ID_CD")),
                          ("LC_Profile_FK", "P1")]))
    for order, (item, internal, caption) in enumerate(CD_LIST, 1):
        out.append(row("LIST", [("LIST_Class_FK", "L1"), ("LIST_Item", item),
                                ("LIST_Internal", internal),
                                ("LIST_Caption", marked(caption[lang])),
                                ("LIST_SortOrder", str(order))]))
    px = 0

    def params(owner_column, owner, names):
        nonlocal px
        lines = []
        for name in names:
            dtype, column, _, _, _, _, _, rng = PARAMS[name]
            px += 1
            fields = [("PX_PK", "PX%d" % px), (owner_column, owner), ("PX_Param_FK", name),
                      ("PX_Column_ID", column)]
            if rng:
                fields += [("PX_RangeFrom", str(rng[0])), ("PX_RangeTo", str(rng[1]))]
            if name == "CD":
                fields.append(("PX_ListClass_ID", "LC_ID_CD"))
            lines.append(row("PARAMX", fields))
        return lines

    def char_text(text, char):
        # "Crack" and "open crack" read "Open crack", not "Crack, open crack".
        if text[lang].lower() in char[1][lang].lower():
            return char[1][lang][0].upper() + char[1][lang][1:]
        return "%s, %s" % (text[lang], char[1][lang])

    for class_order, (class_text, codes) in enumerate(CLASSES, 1):
        class_pk = "C%d" % class_order
        usable = [c for c in codes if not (kind == "nod" and c[4] == BEND_FLAG)]
        out.append(row("CLASS", [("CLASS_PK", class_pk), ("CLASS_Item", marked(class_text[lang])),
                                 ("CLASS_SortOrder", str(class_order))]))
        for code_order, (letters, text, chars, names, flags) in enumerate(usable, 1):
            code = letter + letters
            bc_pk = "B-" + code
            out.append(row("BASECODE", [
                ("BC_PK", bc_pk), ("BC_Class_FK", class_pk), ("BC_Code", marked(code)),
                ("BC_Item", marked("%s %s" % (code, text[lang]))),
                ("BC_ObsText", marked(text[lang] + placeholders(names)) if not chars else ""),
                ("BC_SortOrder", str(code_order)),
                ("BC_TypeFlags", str(flags) if flags else ""),
                ("BC_AutoPicture", "true" if letters == "DA" else "")]))
            if not chars:
                out += params("PX_BaseCode_FK", bc_pk, names)
            for char_order, char in enumerate(chars, 1):
                char_code = code + char[0]
                ce_pk = "E-" + char_code
                subs = char[2] if len(char) > 2 else []
                out.append(row("CHAREXT", [
                    ("CE_PK", ce_pk), ("CE_BaseCode_FK", bc_pk), ("CE_Code", marked(char_code)),
                    ("CE_Item", marked("%s %s" % (char[0], char[1][lang]))),
                    ("CE_ObsText", marked(char_text(text, char) + placeholders(names))
                     if not subs else ""),
                    ("CE_SortOrder", str(char_order)),
                    ("CE_TypeFlags", str(flags) if flags else "")]))
                if not subs:
                    out += params("PX_CharExt_FK", ce_pk, names)
                for sub_order, sub in enumerate(subs, 1):
                    sub_code = char_code + sub[0]
                    sub_pk = "E-" + sub_code
                    out.append(row("CHAREXT", [
                        ("CE_PK", sub_pk), ("CE_CharExt_REF", ce_pk),
                        ("CE_Code", marked(sub_code)),
                        ("CE_Item", marked("%s %s" % (sub[0], sub[1][lang]))),
                        ("CE_ObsText", marked("%s, %s%s" % (char_text(text, char), sub[1][lang],
                                                             placeholders(names)))),
                        ("CE_SortOrder", str(sub_order)),
                        ("CE_TypeFlags", str(flags) if flags else "")]))
                    out += params("PX_CharExt_FK", sub_pk, names)
    out.append("</KTCAT>\n")
    return "".join(out)


# Template columns: view, bound column, table, data type, captions, mandatory, value list.
LISTS = {
    "Material": [("VC", t("Vitrified clay", "Steinzeug")), ("CO", t("Concrete", "Beton")),
                 ("PVC", t("PVC", "PVC")), ("PE", t("Polyethylene", "Polyethylen")),
                 ("CI", t("Cast iron", "Gusseisen")), ("BR", t("Brick", "Mauerwerk"))],
    "Direction": [("1", t("Downstream (with the flow)", "In Fliessrichtung")),
                  ("2", t("Upstream (against the flow)", "Gegen die Fliessrichtung"))],
    "FlowDirection": [("1", t("From start to end manhole", "Vom Anfangs- zum Endschacht")),
                      ("2", t("From end to start manhole", "Vom End- zum Anfangsschacht"))],
    "Cleaned": [("0", t("No", "Nein")), ("1", t("Yes", "Ja"))],
    "CleaningMethod": [("HP", t("High-pressure flushing", "Hochdruckspülung")),
                       ("ME", t("Mechanical", "Mechanisch")), ("SU", t("Suction", "Saugen"))],
    "Shape": [("KREIS", t("Circular", "Kreis")), ("EI", t("Egg-shaped", "Ei")),
              ("RECHTECK", t("Rectangular", "Rechteck"))],
}


def c(view, bound, table, dtype, en, de, mandatory=False, values=None, visible=True, unit=""):
    return (view, bound, table, dtype, t(en, de), mandatory, values, visible, unit)


PIPE_COLUMNS = [
    c("S", "OBJ_Key", "SECTION", "TXT", "Section", "Haltung", True),
    c("S", "OBJ_FromNode_REF", "SECTION", "TXT", "Start manhole", "Anfangsschacht"),
    c("S", "OBJ_ToNode_REF", "SECTION", "TXT", "End manhole", "Endschacht"),
    c("S", "OBJ_Street", "SECTION", "TXT", "Street", "Strasse"),
    c("S", "OBJ_City", "SECTION", "TXT", "City", "Ort"),
    c("S", "OBJ_Material", "SECTION", "TXT", "Material", "Material", values="Material"),
    c("S", "OBJ_Shape", "SECTION", "TXT", "Shape", "Profil", values="Shape"),
    c("S", "OBJ_Size1", "SECTION", "INT", "Height/diameter", "Höhe/Durchmesser", unit="mm"),
    c("S", "OBJ_Size2", "SECTION", "INT", "Width", "Breite", unit="mm"),
    c("S", "OBJ_Length", "SECTION", "DEC", "Length", "Länge", unit="m"),
    c("S", "OBJ_FlowDir", "SECTION", "INT", "Flow direction", "Fliessrichtung",
      values="FlowDirection"),
    c("I", "INS_Key", "SECINSP", "TXT", "Inspection", "Inspektion"),
    c("I", "INS_StartDate", "SECINSP", "DAT", "Date", "Datum"),
    c("I", "INS_StartTime", "SECINSP", "TIM", "Time", "Uhrzeit"),
    c("I", "INS_InspectionDir", "SECINSP", "INT", "Inspection direction", "Inspektionsrichtung",
      values="Direction"),
    c("I", "INS_Operator_REF", "SECINSP", "TXT", "Operator", "Operateur"),
    c("I", "INS_Cleaned", "SECINSP", "INT", "Cleaned", "Gereinigt", values="Cleaned"),
    c("I", "INS_CleanedMethod", "SECINSP", "TXT", "Cleaning method", "Reinigungsverfahren",
      values="CleaningMethod"),
    c("I", "INS_InspectedLength", "SECINSP", "DEC", "Inspected length", "Untersuchte Länge",
      unit="m"),
    c("I", "INS_VideoName", "SECINSP", "TXT", "Video", "Video", visible=False),
]

GRID_COLUMNS = [
    c("G", "OBS_Distance", "SECOBS", "DEC", "Distance", "Station", unit="m"),
    c("G", "OBS_OpCode", "SECOBS", "TXT", "Code", "Kürzel"),
    c("G", "OBS_Observation", "SECOBS", "TXT", "Observation", "Beobachtung"),
    c("G", "OBS_ClockPos1", "SECOBS", "INT", "Clock", "Uhr"),
    c("G", "OBS_Q1_Value", "SECOBS", "TXT", "Quantity 1", "Quantifizierung 1"),
    c("G", "OBS_Memo", "SECOBS", "TXT", "Remark", "Bemerkung"),
]

GRID_SECTION_COLUMNS = [
    c("L", "OBJ_Key", "SECTION", "TXT", "Section", "Haltung"),
    c("L", "OBJ_Street", "SECTION", "TXT", "Street", "Strasse"),
    c("L", "OBJ_Length", "SECTION", "DEC", "Length", "Länge", unit="m"),
]

NODE_COLUMNS = [
    c("N", "OBJ_Key", "NODE", "TXT", "Manhole", "Schacht", True),
    c("N", "OBJ_Street", "NODE", "TXT", "Street", "Strasse"),
    c("N", "OBJ_City", "NODE", "TXT", "City", "Ort"),
    c("N", "OBJ_Material", "NODE", "TXT", "Material", "Material", values="Material"),
    c("N", "OBJ_DepthToInvert", "NODE", "DEC", "Depth", "Tiefe", unit="m"),
    c("M", "INS_Key", "NODEINSP", "TXT", "Inspection", "Inspektion"),
    c("M", "INS_StartDate", "NODEINSP", "DAT", "Date", "Datum"),
    c("M", "INS_StartTime", "NODEINSP", "TIM", "Time", "Uhrzeit"),
    c("M", "INS_Operator_REF", "NODEINSP", "TXT", "Operator", "Operateur"),
]

COMMON_COLUMNS = [
    c("P", "PRJ_Key", "PROJECT", "TXT", "Project", "Projekt"),
    c("P", "PRJ_Number", "PROJECT", "TXT", "Project number", "Projektnummer"),
    c("P", "PRJ_Description", "PROJECT", "TXT", "Description", "Beschreibung"),
    c("P", "PRJ_Owner", "PROJECT", "TXT", "Owner", "Eigentümer"),
    c("P", "PRJ_Date", "PROJECT", "DAT", "Date", "Datum"),
    c("J", "JOB_Key", "JOB", "TXT", "Job", "Auftrag"),
    c("J", "JOB_Number", "JOB", "TXT", "Job number", "Auftragsnummer"),
    c("J", "JOB_Description", "JOB", "TXT", "Description", "Beschreibung"),
    c("J", "JOB_Date", "JOB", "DAT", "Date", "Datum"),
    c("O", "OP_Key", "OPERATOR", "TXT", "Operator", "Operateur"),
    c("O", "OP_Name1", "OPERATOR", "TXT", "Name", "Name"),
    c("O", "OP_Name2", "OPERATOR", "TXT", "First name", "Vorname"),
    c("A", "P_Key", "PARTICIPANT", "TXT", "Key", "Kürzel"),
    c("A", "P_Name1", "PARTICIPANT", "TXT", "Name", "Name"),
    c("A", "P_Address1", "PARTICIPANT", "TXT", "Address", "Adresse"),
    c("A", "P_ZipCode", "PARTICIPANT", "TXT", "Postcode", "Postleitzahl"),
    c("A", "P_City", "PARTICIPANT", "TXT", "City", "Ort"),
    c("A", "P_Phone", "PARTICIPANT", "TXT", "Phone", "Telefon"),
    c("E", "EQ_Key", "EQUIPMENT", "TXT", "Equipment", "Ausrüstung"),
    c("E", "EQ_Display", "EQUIPMENT", "TXT", "Name", "Name"),
]

VIEWS = [("S", "detail_s"), ("I", "detail_s_inspection"), ("G", "grid_so"), ("L", "grid_s"),
         ("N", "detail_n"), ("M", "detail_n_inspection"), ("P", "detail_p"), ("J", "detail_job"),
         ("O", "detail_operator"), ("A", "detail_participant"), ("E", "detail_equipment")]

# The classification legend of sections: the five classes of a condition rating.
LEGEND = [("0", "#ff00a000", t("Class 0", "Klasse 0"), t("no defect", "kein Schaden")),
          ("1", "#ff80c000", t("Class 1", "Klasse 1"), t("minor defect", "geringer Schaden")),
          ("2", "#ffffd000", t("Class 2", "Klasse 2"), t("moderate defect", "mittlerer Schaden")),
          ("3", "#ffff8000", t("Class 3", "Klasse 3"), t("serious defect", "starker Schaden")),
          ("4", "#ffff0000", t("Class 4", "Klasse 4"), t("severe defect", "sehr starker Schaden"))]


def template_xml(kind, lang):
    tid = template_id(kind, lang)
    columns = (NODE_COLUMNS if kind == "nod" else PIPE_COLUMNS + GRID_COLUMNS +
               GRID_SECTION_COLUMNS) + COMMON_COLUMNS
    used_views = [v for v in VIEWS if any(col[0] == v[0] for col in columns)]
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- The simulated unit's data template for the catalog %s. -->\n"
           % catalog_id(kind, lang), "<TavrinTemplate>\n<KTSYS>\n"]
    out.append(row("SYSTPL", [("TPL_PK", tid), ("TPL_Key", escape(TEMPLATE_NAMES[kind][lang])),
                              ("TPL_Type", kind.upper()), ("TPL_Unit", "m"),
                              ("TPL_Catalog_REF", catalog_id(kind, lang))]))
    for pk, key in used_views:
        out.append(row("PROGVIEW", [("PV_PK", pk), ("PV_Key", key)]))
    orders = {}
    for view, bound, table, dtype, caption, mandatory, values, visible, unit in columns:
        orders[view] = orders.get(view, 0) + 1
        fields = [("COL_PK", "%s-%s-%s" % (tid, view, bound)), ("COL_ProgView_FK", view),
                  ("COL_Bound_Column", bound), ("TDIR_Key", table),
                  ("COL_Caption", escape(caption[lang])), ("COL_DataType", dtype),
                  ("COL_Visible", "true" if visible else "false"),
                  ("COL_Mandatory", "true" if mandatory else "false"),
                  ("COL_SortOrder", str(orders[view])), ("COL_Unit", unit)]
        if values:
            # Type flag 2: a key/value list; the overlay and the report show a stored key as its
            # caption.
            fields += [("COL_DataSource", values), ("COL_DataSourceType", "2"),
                       ("COL_ControlType", "3")]
        elif dtype in ("DAT", "TIM"):
            # The date and time pickers.
            fields.append(("COL_ControlType", "5" if dtype == "DAT" else "6"))
        if bound == "OBJ_FlowDir":
            fields.append(("COL_Default", "1"))
        if bound == "OBJ_Shape":
            # Most pipes are round: a new one starts circular.
            fields.append(("COL_Default", "KREIS"))
        out.append(row("SYSCOL", fields))
    for name, items in LISTS.items():
        for order, (item, caption) in enumerate(items, 1):
            out.append(row("SYSLIST", [("LIST_Name", name), ("LIST_Item", item),
                                       ("LIST_Caption", escape(caption[lang])),
                                       ("LIST_SortOrder", str(order))]))
    out.append("</KTSYS>\n<LegendOfClassification>\n")
    for scope in ("Section", "Lateral"):
        out.append("<%s>\n" % scope)
        for number, color, a, b in LEGEND:
            out.append('  <class id="%s" color="%s" numberFrom="%s" numberTo="%s"><legendA>%s'
                       "</legendA><legendB>%s</legendB></class>\n"
                       % (number, color, number, number, escape(a[lang]), escape(b[lang])))
        out.append("</%s>\n" % scope)
    out.append("</LegendOfClassification>\n</TavrinTemplate>\n")
    return "".join(out)


def registry_xml():
    out = ['<?xml version="1.0" encoding="utf-8"?>\n', "<NewDataSet>\n"]
    sort = 0
    for lang, _ in LANGUAGES:
        for kind, short, key, _letter in CATALOG_KINDS:
            sort += 1
            out.append(row("CATDIR", [
                ("CDIR_PK", catalog_id(short, lang)), ("CDIR_Key", escape(key[lang])),
                ("CDIR_BaseType", "EN"), ("CDIR_CustomType", "13508-2"), ("CDIR_Country", COUNTRIES[lang]),
                ("CDIR_Language", REGISTRY_LANGUAGES[lang]), ("CDIR_ObjectType", kind),
                ("CDIR_Description", escape(STANDARD)), ("CDIR_SortOrder", str(sort))]))
    for lang, _ in LANGUAGES:
        for kind, short, _key, _letter in CATALOG_KINDS:
            out.append(row("SYSTPL", [("TPL_PK", template_id(short, lang)),
                                      ("TPL_Key", escape(TEMPLATE_NAMES[short][lang])),
                                      ("TPL_Type", kind)]))
    mapping = 0
    for lang, _ in LANGUAGES:
        for _kind, short, _key, _letter in CATALOG_KINDS:
            mapping += 1
            out.append(row("SYSCTX", [("CTX_PK", "M%d" % mapping),
                                      ("CTX_CatalogDir_FK", catalog_id(short, lang)),
                                      ("CTX_Template_FK", template_id(short, lang)),
                                      ("CTX_IsStart", "true")]))
    out.append("</NewDataSet>\n")
    return "".join(out)


# The unit's default overlay of the crawler system: the day's date and time, the inspection's
# distance (the one an observation and its photo keep), and the section under inspection with its
# manholes and direction. All of it in the picture's left half, which the dashboard's device
# panels leave free. Grid positions: column, row (54 by 27).
OVERLAY_NAME = "Velk crawler system - default.xml"
# The recording's time beside the distance: the operator sees how long the video runs.
OVERLAY_SYSTEM_TEXTS = [("DATE", 1, 2, ""), ("TIME", 12, 2, ""),
                        ("SECTION_DISTANCE_COUNTER", 12, 1, "13"), ("VIDEO_TIME_COUNTER", 1, 3, "")]
# Table, column, column and row, width, caption shown.
OVERLAY_INSPECTION_TEXTS = [("SECTION", "OBJ_Key", 1, 4, 20, True),
                            ("SECTION", "OBJ_FromNode_REF", 1, 5, 20, True),
                            ("SECTION", "OBJ_ToNode_REF", 1, 6, 20, True),
                            ("SECINSP", "INS_InspectionDir", 1, 7, 26, False)]


def overlay_profile_xml():
    def section(name, tags):
        lines = ["    <%s>\n" % name]
        lines += ["        <%s>%s</%s>\n" % (tag, escape(value), tag) if value != ""
                  else "        <%s/>\n" % tag for tag, value in tags]
        lines.append("    </%s>\n" % name)
        return "".join(lines)

    colours = [("FGCOLOR", "#ffffffff"), ("BGCOLOR", "#ff0000ff")]
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n', '<PROFILE readonly="true" name="">\n']
    out.append(section("GENERAL", [("GLOBAL_TRANSPARENCY", "0"), ("ANALOG_VIDEO", "false"),
                                   ("SQ18B_STATE", "false"), ("SQ18B_RowPercent", "1"),
                                   ("SQ18B_ColPercent", "1"), ("SQ18B_Units", "metric")]))
    out.append(section("STATICTEXT", [("TEXT", "Crawler"), ("COL", "1"), ("ROW", "1")] + colours
                       + [("VISIBLE", "true"), ("CANDELETE", "false"), ("STATIC_ID", "1")]))
    for source, col, line, unit in OVERLAY_SYSTEM_TEXTS:
        out.append(section("SYSTEMTEXT", [("COL", str(col)), ("ROW", str(line))] + colours
                           + [("VISIBLE", "true"), ("SHOWCAPTION", "false"), ("UNIT", unit),
                              ("SOURCE", "API"), ("COL_Bound_Column", source)]))
    for table, column, col, line, width, caption in OVERLAY_INSPECTION_TEXTS:
        out.append(section("INSPTEXT", [("COL_Bound_Column", column), ("TDIR_Key", table),
                                        ("SOURCE", "DB"), ("TIMEOUT", "0"), ("COL", str(col)),
                                        ("ROW", str(line))] + colours
                           + [("VISIBLE", "true"),
                              ("SHOWCAPTION", "true" if caption else "false"), ("HEIGHT", "1"),
                              ("WIDTH", str(width))]))
    out.append(section("FREETEXT", [("COL", "0"), ("ROW", "24")] + colours
                       + [("VISIBLE", "false"), ("HEIGHT", "3"), ("WIDTH", "40"),
                          ("TIMEOUT", "0"), ("DEFAULT_LINE_NUMBER", "3"), ("FAVORITES", "")]))
    out.append("</PROFILE>\n")
    return "".join(out)


def write(path, text):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write("config/CatalogTemplateRegistry.xml", registry_xml())
    allowed = [{"country": COUNTRIES[lang], "lang": REGISTRY_LANGUAGES[lang],
                "catalog": catalog_id(short, lang), "enabled": True}
               for lang, _ in LANGUAGES for _k, short, _n, _l in CATALOG_KINDS]
    write("settings/AllowedCatalogs.json", json.dumps({"allowedCatalogs": allowed}, indent=1)
          + "\n")
    # A German project is offered the English catalogs too, each with its own template.
    joining = ['<?xml version="1.0" encoding="utf-8"?>\n', "<CatalogJoining>\n"]
    for _kind, short, _key, _letter in CATALOG_KINDS:
        joining.append('  <item key="D_DEU.%s" defaultTpl="%s">%s</item>\n'
                       % (short, template_id(short, "ENG"), catalog_id(short, "ENG")))
    joining.append("</CatalogJoining>\n")
    write("config/CatalogJoining.xml", "".join(joining))
    write("config/" + OVERLAY_NAME, overlay_profile_xml())
    for lang, _ in LANGUAGES:
        for _kind, short, key, letter in CATALOG_KINDS:
            write("catalogs/%s.xml" % key[lang], catalog_xml(short, letter, lang, key))
            write("templates/%s.xml" % TEMPLATE_NAMES[short][lang], template_xml(short, lang))


if __name__ == "__main__":
    main()
