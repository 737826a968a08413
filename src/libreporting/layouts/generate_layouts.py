#!/usr/bin/env python3
"""Writes the standard report layout files (".ncr") of this folder.

The layouts are data the system is given; this script is where they are kept consistent (one
page header and footer, one way of printing a caption beside its value). Run it after a change
and commit the files it writes. Captions come only from the "Translations" data source or from a
column's own caption ("::CAP").
"""
import os
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 185.0  # A4 portrait less the left (15 mm) and right (10 mm) margins


def attrs(**values):
    parts = []
    for key, value in values.items():
        if value is None:
            continue
        if isinstance(value, bool):
            value = 'true' if value else 'false'
        parts.append('%s=%s' % (key.rstrip('_'), quoteattr(str(value))))
    return ' '.join(parts)


def field(x, y, w, h, source=None, parameter=None, system=None, size=None, bold=None,
          align=None, wrap=None, grow=None, font=None):
    return '<field %s/>' % attrs(x=x, y=y, width=w, height=h, source=source, parameter=parameter,
                                 system=system, font=font, size=size, bold=bold, align=align,
                                 wrap=wrap, grow=grow)


def image(x, y, w, h, source=None, parameter=None, resource=None):
    return '<image %s/>' % attrs(x=x, y=y, width=w, height=h, source=source, parameter=parameter,
                                 resource=resource)


def line(x1, y1, x2, y2, width=0.2):
    return '<line %s/>' % attrs(x1=x1, y1=y1, x2=x2, y2=y2, width=width)


def rect(x, y, w, h, fill_source=None, line_width=0.1):
    return '<rect %s/>' % attrs(x=x, y=y, width=w, height=h, lineWidth=line_width,
                                fillSource=fill_source)


def unit_field(x, y, h, bold=None):
    """The project's distance unit, printed after a bare length."""
    return field(x, y, 8, h, parameter='ProjectUnit', size=8, bold=bold)


def contents(source, level=0):
    return '<contents %s/>' % attrs(source=source, level=level)


def graph(x, y, w, h, renderer, data_source):
    return ('<graph %s><param name="wDataSourceId" value=%s/></graph>'
            % (attrs(x=x, y=y, width=w, height=h, renderer=renderer), quoteattr(data_source)))


def band(tag, height, items, height_source=None):
    inner = '\n'.join('      ' + item for item in items)
    head = '<%s %s>' % (tag, attrs(height=height, heightSource=height_source))
    if not items:
        return '    <%s %s/>' % (tag, attrs(height=height, heightSource=height_source))
    return '    %s\n%s\n    </%s>' % (head, inner, tag)


def pairs(rows, x=0.0, y=0.0, caption_width=45.0, value_width=45.0, row_height=5.5):
    """Caption and value side by side, one pair a row: (caption source, value source)."""
    items = []
    for i, (caption, value) in enumerate(rows):
        top = y + i * row_height
        items.append(field(x, top, caption_width, row_height, source=caption, size=8))
        items.append(field(x + caption_width, top, value_width, row_height, source=value, size=8,
                           bold=True))
    return items


def page_header():
    return band('pageHeader', 22, [
        field(0, 0, 135, 18, parameter='Company-Text', size=8, wrap=True),
        image(140, 0, 45, 18, parameter='Company-Logo'),
        line(0, 20, WIDTH, 20, 0.3),
    ])


def page_footer():
    return band('pageFooter', 10, [
        line(0, 1, WIDTH, 1),
        field(0, 2, 25, 6, source='Translations.Printedon', size=7),
        field(25, 2, 40, 6, system='date', size=7),
        field(140, 2, 20, 6, source='Translations.Page', size=7, align='right'),
        field(162, 2, 23, 6, system='globalPage', size=7),
    ])


def title(caption, entry):
    return [field(0, 1, WIDTH, 9, source=caption, size=14, bold=True), contents(entry)]


def data_sources(declarations):
    if not declarations:
        return ''
    rows = '\n'.join('    <dataSource %s/>' % attrs(**d) for d in declarations)
    return '  <dataSources>\n%s\n  </dataSources>\n' % rows


def detail(data_source, band_xml='', header_xml='', nested=''):
    opening = '  <detail %s>' % attrs(dataSource=data_source) if data_source else '  <detail>'
    parts = [p for p in (header_xml, band_xml, nested) if p]
    return '%s\n%s\n  </detail>' % (opening, '\n'.join(parts))


def report(name, body, declarations=None, header_items=None, header_height=14):
    header = band('reportHeader', header_height, header_items or [])
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<report %s>\n%s%s\n%s\n%s\n%s\n</report>\n'
            % (attrs(name=name, pageSize='A4', orientation='portrait', marginTop=10,
                     marginBottom=10, marginLeft=15, marginRight=10),
               data_sources(declarations), page_header(), header, page_footer(), body))


def participants():
    out = []
    for ds, caption in (('ParticipantClient', 'Translations.Client'),
                        ('ParticipantContractor', 'Translations.Contractor'),
                        ('ParticipantManager', 'Translations.Manager')):
        items = [field(0, 0, 45, 5.5, source=caption, size=9, bold=True)]
        items += pairs([(ds + '.P_Name1::CAP', ds + '.P_Name1'),
                        (ds + '.P_Address1::CAP', ds + '.P_Address1'),
                        (ds + '.P_ZipCode::CAP', ds + '.P_ZipCode'),
                        (ds + '.P_City::CAP', ds + '.P_City'),
                        (ds + '.P_Phone::CAP', ds + '.P_Phone')], y=6)
        out.append(detail(ds, band('band', 36, items)))
    return out


def project_information():
    project = pairs([('Project.PRJ_Key::CAP', 'Project.PRJ_Key'),
                     ('Project.PRJ_Number::CAP', 'Project.PRJ_Number'),
                     ('Project.PRJ_Description::CAP', 'Project.PRJ_Description'),
                     ('Project.PRJ_Date::CAP', 'Project.PRJ_Date'),
                     ('Project.PRJ_Owner::CAP', 'Project.PRJ_Owner')], value_width=140)
    job = pairs([('Job.JOB_Key::CAP', 'Job.JOB_Key'),
                 ('Job.JOB_Number::CAP', 'Job.JOB_Number'),
                 ('Job.JOB_Description::CAP', 'Job.JOB_Description'),
                 ('Job.JOB_Date::CAP', 'Job.JOB_Date')], value_width=140)
    body = '\n'.join([detail('Project', band('band', 32, project)),
                      detail('Job', band('band', 26, job))] + participants())
    return report('ProjectInformation', body,
                  header_items=title('Translations.ProjectInformation',
                                     'Translations.ProjectInformation'))


def table_of_contents():
    rows = band('band', 7, [
        field(0, 0.5, 12, 6, source='toc.reportNumber', size=9),
        field(14, 0.5, 140, 6, source='toc.description', size=9),
        field(160, 0.5, 25, 6, source='toc.globalPageNumber', size=9, align='right'),
    ])
    header = band('header', 8, [
        field(0, 0.5, 120, 6, source='Project.PRJ_Key', size=9, bold=True),
        field(140, 0.5, 45, 6, source='Translations.Page', size=9, bold=True, align='right'),
    ])
    return report('TableOfContents', detail('toc', rows, header),
                  header_items=title('Translations.TableOfContents', 'Translations.TableOfContents'))


def pipe_inspection(name, pipe, inspection, caption):
    left = pairs([(pipe + '.OBJ_Key::CAP', pipe + '.OBJ_Key'),
                  (inspection + '.INS_Key::CAP', inspection + '.INS_Key'),
                  (inspection + '.INS_StartDate::CAP', inspection + '.INS_StartDate'),
                  (inspection + '.INS_StartTime::CAP', inspection + '.INS_StartTime'),
                  ('Translations.InclinationWaterFlow', pipe + '.OBJ_FlowDir()'),
                  (inspection + '.INS_InspectionDir::CAP', inspection + '.INS_InspectionDir()'),
                  (inspection + '.INS_Operator_REF::CAP', inspection + '.INS_Operator_REF()'),
                  (inspection + '.INS_Cleaned::CAP', inspection + '.INS_Cleaned()'),
                  (inspection + '.INS_CleanedMethod::CAP', inspection + '.INS_CleanedMethod')],
                 caption_width=40, value_width=50)
    right = pairs([(pipe + '.OBJ_Size1::CAP', pipe + '.OBJ_Size1'),
                   (pipe + '.OBJ_Size2::CAP', pipe + '.OBJ_Size2'),
                   (pipe + '.OBJ_Material::CAP', pipe + '.OBJ_Material'),
                   (pipe + '.OBJ_Length::CAP', pipe + '.OBJ_Length'),
                   (inspection + '.INS_InspectedLength::CAP', inspection + '.INS_InspectedLength'),
                   (pipe + '.OBJ_Street::CAP', pipe + '.OBJ_Street'),
                   (pipe + '.OBJ_City::CAP', pipe + '.OBJ_City'),
                   ('Translations.Client', 'ParticipantClient.P_Name1')],
                  x=95, caption_width=40, value_width=50)
    summary = band('band', 62, left + right + [
        field(0, 50.5, 40, 5.5, source='Translations.VideoName', size=8),
        field(40, 50.5, 145, 11, source=inspection + '.INS_VideoName()', size=8, wrap=True),
    ])
    pipe_graph = band('band', 200, [graph(0, 0, WIDTH, 200, 'CPipe', inspection)])
    body = '\n'.join([detail(inspection, summary), detail(inspection, pipe_graph)])
    header = title(caption, pipe + '.OBJ_Key') + [
        field(0, 10, 90, 4, source='Project.PRJ_Key', size=8),
        field(95, 10, 90, 4, source='Job.JOB_Key', size=8),
    ]
    return report(name, body, header_items=header, header_height=15)


def inclination(name, p91):
    data = pairs([('Section.OBJ_Key::CAP', 'Section.OBJ_Key'),
                  ('PipeInspection.INS_Key::CAP', 'PipeInspection.INS_Key'),
                  ('PipeInspection.INS_StartDate::CAP', 'PipeInspection.INS_StartDate'),
                  ('Translations.InclinationWaterFlow', 'Section.OBJ_FlowDir()'),
                  ('Translations.Contractor', 'ParticipantContractor.P_Name1')],
                 caption_width=40, value_width=50)
    data.append(field(95, 0, 90, 5.5, parameter='PipeType', size=8, bold=True))
    figures = pairs([('Translations.PipeStartAltitude', 'Inclination.startAlt'),
                     ('Translations.PipeEndAltitude', 'Inclination.endAlt'),
                     ('Translations.AvgInclination', 'Inclination.calcInclinAvg'),
                     ('Translations.Distance', 'Inclination.mesDistance')],
                    caption_width=40, value_width=50)
    if p91:
        figures += pairs([('Translations.InclinationClassToleranceA', 'InclinationTolerance.classA'),
                          ('Translations.InclinationClassToleranceB', 'InclinationTolerance.classB'),
                          ('Translations.InclinationClassToleranceC', 'InclinationTolerance.classC')],
                         x=95, caption_width=40, value_width=50)
    body = '\n'.join([
        detail('PipeInspection', band('band', 30, data)),
        detail('PipeInspection', band('band', 130, [graph(0, 0, WIDTH, 130, 'CInclination',
                                                          'PipeInspection')])),
        detail('PipeInspection', band('band', 25, figures)),
    ])
    return report(name, body, header_items=title('Translations.InclinationReportTitle',
                                                   'Section.OBJ_Key'))


def photos(name, data_source, per_page, inspection):
    observation = data_source + '.OMM_Observation_FK/'
    if per_page == 1:
        height, picture = 225, image(0, 0, WIDTH, 180, source=data_source + '.:FullPhotoFileName')
        text_x, text_y, text_w = 0, 184, WIDTH
    else:
        height, picture = 78, image(0, 2, 105, 74, source=data_source + '.:FullPhotoFileName')
        text_x, text_y, text_w = 110, 2, 75
    texts = pairs([('Translations.ObsPhotoName', data_source + '.:PhotoFileName'),
                   ('Translations.Distance', observation + 'OBS_Distance'),
                   ('Translations.ObservationCode', observation + 'OBS_OpCode')],
                  x=text_x, y=text_y, caption_width=30, value_width=text_w - 30)
    texts[3] = field(text_x + 30, text_y + 5.5, 20, 5.5, source=observation + 'OBS_Distance',
                     size=8, bold=True, align='right')
    texts.append(unit_field(text_x + 51, text_y + 5.5, 5.5, bold=True))
    texts.append(field(text_x, text_y + 17, 30, 5.5, source='Translations.Observation', size=8))
    texts.append(field(text_x + 30, text_y + 17, text_w - 30, 20,
                       source=observation + 'OBS_Observation', size=8, wrap=True))
    rows = detail(data_source, band('band', height, [picture] + texts))
    if inspection:
        # Named by the inspected pipe's key, as the form and the inspection report name it.
        pipe_key = 'PipeInspection.INS_Section_FK/OBJ_Key'
        header = title('Translations.ObservationPictures', pipe_key) + [
            field(0, 10, 40, 4, parameter='PipeType', size=8),
            field(40, 10, 60, 4, source=pipe_key, size=8, bold=True),
        ]
    else:
        header = title('Translations.ProjectPhotos', 'Translations.ProjectPhotos') + [
            field(0, 10, 90, 4, source='Project.PRJ_Key', size=8),
        ]
    return report(name, rows, header_items=header, header_height=15)


def summary(name, sections):
    prefix = 'Section' if sections else 'Lateral'
    total = prefix + 'Summary'
    inspections = prefix + 'Inspection'
    figure_rows = [('Translations.TotalLengthOfSewer', total + '.TotalLength()', True),
                   ('Translations.InspectedLengthOfSewer', total + '.InspectedLength()', True),
                   ('Translations.NotInspectedLengthOfSewer', total + '.NotInspectedLength()', True),
                   ('Translations.TotalAbandonedInspections', total + '.AbandonedInspectionCount()',
                    False),
                   ('Translations.NumberOfInspPhotos', total + '.PhotoCount()', False),
                   ('Translations.NumberOfInspVideos', total + '.VideoCount()', False),
                   ('Translations.NumberOfInclMeasurements', total + '.InclinationMesCount()',
                    False)]
    # The figures stand right-aligned in one column; the sums are bare numbers, so the project's
    # unit stands beside them, as beside the sizes.
    figures = []
    for i, (caption, value, length) in enumerate(figure_rows):
        figures.append(field(0, i * 5.5, 80, 5.5, source=caption, size=8))
        figures.append(field(80, i * 5.5, 20, 5.5, source=value, size=8, bold=True, align='right'))
        if length:
            figures.append(unit_field(101, i * 5.5, 5.5, bold=True))
    pipes = band('band', 6, [
        field(0, 0.5, 60, 5, source=total + '.OBJ_Key', size=8),
        field(62, 0.5, 40, 5, source=total + '.OBJ_Length', size=8),
        field(104, 0.5, 40, 5, source=total + '.OBJ_Size1', size=8),
        field(146, 0.5, 39, 5, source=total + '.OBJ_Material', size=8),
    ])
    pipe_header = band('header', 48, figures + [
        field(0, 40, 60, 6, source=total + '.OBJ_Key::CAP', size=8, bold=True),
        field(62, 40, 40, 6, source=total + '.OBJ_Length::CAP', size=8, bold=True),
        field(104, 40, 40, 6, source=total + '.OBJ_Size1::CAP', size=8, bold=True),
        field(146, 40, 39, 6, source=total + '.OBJ_Material::CAP', size=8, bold=True),
    ])
    observations = detail('PipeObservation', band('band', 6, [
        field(5, 0.5, 10, 5, source='PipeObservation.ObservationCnt()', size=8),
        field(16, 0.5, 14, 5, source='PipeObservation.OBS_Distance', size=8, align='right'),
        unit_field(31, 0.5, 5),
        field(37, 0.5, 18, 5, source='PipeObservation.OBS_OpCode', size=8),
        field(56, 0.5, 129, 5, source='PipeObservation.OBS_Observation', size=8, wrap=True,
              grow=True),
    ]))
    inspection_rows = band('band', 9, [
        line(0, 0.5, WIDTH, 0.5),
        field(0, 2, 60, 6, source=inspections + '.INS_Key', size=9, bold=True),
        field(62, 2, 40, 6, source=inspections + '.INS_StartDate', size=9),
        field(104, 2, 40, 6, source=inspections + '.INS_InspectedLength', size=9),
    ])
    body = '\n'.join([detail(total, pipes, pipe_header),
                      detail(inspections, inspection_rows, nested=observations)])
    caption = 'Translations.' + prefix + 'Summary'
    return report(name, body, declarations=[
        {'id': 'PipeObservation', 'apiOnly': False, 'master': inspections}],
        header_items=title(caption, caption))


def plan():
    legend_cells = []
    for i in range(4):
        x = i * 46.0
        legend_cells.append(rect(x, 1, 6, 4, fill_source='3DPhotoLegend.LegendColor%d' % (i + 1)))
        legend_cells.append(field(x + 7, 0.5, 38, 5, source='3DPhotoLegend.LegendLabel%d' % (i + 1),
                                  size=7))
    header_data = pairs([('Translations.Street', '3DPhoto.Street'),
                         ('Translations.HouseNr', '3DPhoto.HouseNr'),
                         ('Translations.PlotNr', '3DPhoto.PlotNr'),
                         ('Translations.City', '3DPhoto.City')], caption_width=30, value_width=60)
    header_data += pairs([('Translations.Operator', '3DPhoto.Operator'),
                          ('Translations.Scale', '3DPhoto.Scale'),
                          ('Translations.PlanFileName', '3DPhoto.PlanFileName')],
                         x=95, caption_width=30, value_width=60)
    picture = band('band', 212, header_data + [
        image(0, 24, WIDTH, 160, source='3DPhoto.:Full3DFileName'),
        field(0, 186, 30, 5, source='Translations.Legend', size=8, bold=True),
        field(0, 192, 20, 5, source='Translations.Manhole', size=7),
        image(20, 192, 8, 5, source='3DPhoto.:3DLegendManhole'),
        field(40, 192, 20, 5, source='Translations.Pipe', size=7),
        image(60, 192, 8, 5, source='3DPhoto.:3DLegendPipe'),
        field(80, 192, 20, 5, source='Translations.Crawler', size=7),
        image(100, 192, 8, 5, source='3DPhoto.:3DLegendCrawler'),
        field(0, 199, WIDTH, 12, source='Translations.LegalStatement', size=7, wrap=True),
    ])
    legend = band('band', 6, legend_cells, height_source='3DPhotoLegend.sectionHeight')
    body = '\n'.join([detail('3DPhoto', picture), detail('3DPhotoLegend', legend)])
    return report('3D', body, header_items=title('Translations.Data3D', 'Translations.Data3D'))


def validator():
    # Below the title on the part's first page: a taller band would leave that page with the
    # title alone and begin the log on the next. One page of the data source's text fits it.
    pages = band('band', 225, [
        field(0, 0, WIDTH, 225, source='Validator.Data', font='DejaVu Sans Mono', size=7, wrap=True),
    ])
    return report('Validator', detail('Validator', pages),
                  declarations=[{'id': 'Validator', 'apiOnly': False}],
                  header_items=title('Translations.ValidatorReport', 'Translations.ValidatorReport'))


def legend(name, caption):
    rows = band('band', 8, [
        rect(0, 1, 12, 5, fill_source='Legend.Range'),
        field(15, 1, 30, 5, source='Legend.Range', size=8),
        field(48, 1, 68, 5, source='Legend.LegendA', size=8, wrap=True, grow=True),
        field(118, 1, 67, 5, source='Legend.LegendB', size=8, wrap=True, grow=True),
    ], height_source='Legend.LegendAHeight')
    return report(name, detail('Legend', rows), declarations=[{'id': 'Legend', 'apiOnly': False}],
                  header_items=title(caption, caption))


LAYOUTS = {
    'ProjectInformation.ncr': project_information(),
    'TableOfContents.ncr': table_of_contents(),
    'SectionInspection.ncr': pipe_inspection('SectionInspection', 'Section', 'SectionInspection',
                                             'Translations.SectionInspectionReportTitle'),
    'LateralInspection.ncr': pipe_inspection('LateralInspection', 'Lateral', 'LateralInspection',
                                             'Translations.LateralInspectionReportTitle'),
    'Inclination.ncr': inclination('Inclination', False),
    'InclinationP91.ncr': inclination('InclinationP91', True),
    'ObservationPicturesP1.ncr': photos('ObservationPicturesP1', 'PipeObservationPhoto', 1, True),
    'ObservationPicturesP3.ncr': photos('ObservationPicturesP3', 'PipeObservationPhoto', 3, True),
    'ProjectPhotosP1.ncr': photos('ProjectPhotosP1', 'ProjectPhoto', 1, False),
    'ProjectPhotosP3.ncr': photos('ProjectPhotosP3', 'ProjectPhoto', 3, False),
    'SectionSummary.ncr': summary('SectionSummary', True),
    'LateralSummary.ncr': summary('LateralSummary', False),
    '3D.ncr': plan(),
    'Validator.ncr': validator(),
    'LegendOfClassSection.ncr': legend('LegendOfClassSection', 'Translations.LegendSection'),
    'LegendOfClassLateral.ncr': legend('LegendOfClassLateral', 'Translations.LegendLateral'),
    # The template variants start as the standard section and lateral layouts under their names.
    'SectionInspectionDanDas.ncr': pipe_inspection('SectionInspectionDanDas', 'Section',
                                                   'SectionInspection',
                                                   'Translations.SectionInspectionReportTitle'),
    'LateralInspectionDanDas.ncr': pipe_inspection('LateralInspectionDanDas', 'Lateral',
                                                   'LateralInspection',
                                                   'Translations.LateralInspectionReportTitle'),
    'SectionInspectionV2.ncr': pipe_inspection('SectionInspectionV2', 'Section', 'SectionInspection',
                                               'Translations.SectionInspectionReportTitle'),
    'LateralInspectionV2.ncr': pipe_inspection('LateralInspectionV2', 'Lateral', 'LateralInspection',
                                               'Translations.LateralInspectionReportTitle'),
}

if __name__ == '__main__':
    for file_name, text in LAYOUTS.items():
        with open(os.path.join(HERE, file_name), 'w', encoding='utf-8') as out:
            out.write(text)
