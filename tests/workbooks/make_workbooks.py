#!/usr/bin/env python3
"""Writes the workbook fixtures of the import tests into OUT_DIR: each NAME.xlsx or NAME.xls beside
NAME.csv, the same table written as text (';' between fields), which the import must read to the
same points. The workbooks come from openpyxl and xlwt; the ones with XML that those writers never
produce (inline strings only, prefixed element names, cells without positions) are zipped from
hand-written XML."""

import datetime as dt
import os
import sys
import zipfile

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
import xlwt

OUT = sys.argv[1]
START = dt.datetime(2024, 5, 1, 0, 0)
QUARTER = dt.timedelta(minutes=15)


def power(i):
    """A day curve in W with 12 to 13 significant digits (more than a float or a locale's format
    keeps; openpyxl writes 16 digits at most)."""
    hour = (i % 96) / 4.0
    return round(max(0.0, 4000.0 - 90.0 * (hour - 13.0) ** 2) + 1.0 / 3.0, 9) if 6 <= hour <= 20 else 0.0


def part(v, n):
    """v / n with 15 significant digits, which openpyxl writes exactly."""
    return float("%.15g" % (v / n))


def stamp(t):
    return t.strftime("%Y-%m-%d %H:%M:%S")


def write_csv(name, rows):
    with open(os.path.join(OUT, name + ".csv"), "w", encoding="utf-8", newline="\n") as f:
        for row in rows:
            f.write(";".join("" if v is None else v for v in row) + "\n")


def book(name, sheets, epoch=None):
    """sheets: (title, rows) with rows of (value, number_format) cells or None; writes NAME.xlsx."""
    wb = openpyxl.Workbook()
    if epoch is not None:
        wb.epoch = epoch
    wb.remove(wb.active)
    for title, rows in sheets:
        ws = wb.create_sheet(title)
        for r, row in enumerate(rows, start=1):
            for c, cell in enumerate(row, start=1):
                if cell is None:
                    continue
                value, fmt = cell
                target = ws.cell(row=r, column=c, value=value)
                if fmt:
                    target.number_format = fmt
    wb.save(os.path.join(OUT, name + ".xlsx"))


def serial_formats():
    """A stamp column in three date formats (custom, ISO-like, built-in 22), values as numbers."""
    formats = ["yyyy-mm-dd hh:mm", "dd.mm.yyyy hh:mm:ss", "m/d/yyyy h:mm"]
    cells, text = [[("Time", None), ("Power [W]", None)]], [["Time", "Power [W]"]]
    for i in range(96 * 2):
        t = START + i * QUARTER
        cells.append([(t, formats[i % 3]), (power(i), None)])
        text.append([stamp(t), repr(power(i))])
    book("serial_formats", [("Data", cells)])
    write_csv("serial_formats", text)


def date_and_time_columns():
    """Built-in date format 14 in one column and a time format in the next (h:mm), a title block."""
    cells = [[("Plant report", None)], [("Serial: 4711", None)], None,
             [("Date", None), ("Time", None), ("Energy [Wh]", None)]]
    text = [["Plant report"], ["Serial: 4711"], [], ["Date", "Time", "Energy [Wh]"]]
    for i in range(96):
        t = START + i * QUARTER
        cells.append([(t.date(), "mm-dd-yy"), (t.time(), "h:mm"), (part(power(i), 4), None)])
        text.append([t.strftime("%Y-%m-%d"), t.strftime("%H:%M:%S"), repr(part(power(i), 4))])
    book("date_and_time_columns", [("Report", [r if r is not None else [] for r in cells])])
    write_csv("date_and_time_columns", text)


TEXT_PATTERNS = {
    "slashed": lambda t: t.strftime("%Y/%m/%d %H:%M"),
    "dotted": lambda t: t.strftime("%d.%m.%Y %H:%M"),
    "offset": lambda t: t.strftime("%d-%m-%Y %H:%M:%S +0100"),
    "iso": lambda t: t.strftime("%Y-%m-%dT%H:%M:%S"),
}


def text_dates():
    """Stamps written as text in the patterns of portal exports; decimal commas in text numbers,
    n/a, - and empty cells for missing values, a units row, a totals row without a date."""
    for key, pattern in TEXT_PATTERNS.items():
        cells = [[("Zeit", None), ("Leistung", None)], [("", None), ("[W]", None)]]
        text = [["Zeit", "Leistung"], ["", "[W]"]]
        for i in range(96):
            t = START + i * QUARTER
            value = ("%.3f" % power(i)).replace(".", ",")
            if i % 17 == 5:
                value = ["n/a", "-", None][i % 3]
            written = pattern(t) if i != 40 else pattern(t).replace("10:00", "25:00")
            cells.append([(written, None), None if value is None else (value, None)])
            text.append([written, value])
        cells.append([("Summe", None), ("12345,6", None)])
        text.append(["Summe", "12345,6"])
        book("text_" + key, [("Tabelle1", cells)])
        write_csv("text_" + key, text)


def text_date_in_date_cell():
    """Text dates in cells that carry a date format, the date and the time in two text columns."""
    cells = [[("Datum", None), ("Uhrzeit", None), ("Stroom [kWh]", None)]]
    text = [["Datum", "Uhrzeit", "Stroom [kWh]"]]
    for i in range(96):
        t = START + i * QUARTER
        cells.append([(t.strftime("%d.%m.%Y"), "dd.mm.yyyy"), (t.strftime("%H:%M"), "hh:mm"),
                      (part(power(i), 4000), "0.000")])
        text.append([t.strftime("%d.%m.%Y"), t.strftime("%H:%M"), repr(part(power(i), 4000))])
    book("text_date_in_date_cell", [("Blad1", cells)])
    write_csv("text_date_in_date_cell", text)


def group_row():
    """A group row above the heading ("Stroom [kWh]" over two columns), two value columns."""
    cells = [[None, ("Stroom [kWh]", None)], [("Tijd", None), ("Levering", None), ("Verbruik", None)]]
    text = [["", "Stroom [kWh]"], ["Tijd", "Levering", "Verbruik"]]
    for i in range(96):
        t = START + i * QUARTER
        cells.append([(t, "dd-mm-yyyy hh:mm"), (part(power(i), 4000), None), (0.125, None)])
        text.append([stamp(t), repr(part(power(i), 4000)), "0.125"])
    book("group_row", [("Export", cells)])
    write_csv("group_row", text)


def two_sheets():
    """A summary sheet without a time series before the data sheet: the data sheet is read."""
    summary = [[("Month", None), ("Total kWh", None)], [("May", None), (812.5, None)]]
    cells, text = [[("Timestamp", None), ("P", None)]], [["Timestamp", "P"]]
    for i in range(96):
        t = START + i * QUARTER
        cells.append([(t, "yyyy-mm-dd hh:mm:ss"), (power(i), None)])
        text.append([stamp(t), repr(power(i))])
    book("two_sheets", [("Summary", summary), ("Data", cells)])
    write_csv("two_sheets", text)


def date1904():
    """The 1904 date system of old workbooks."""
    cells, text = [[("Time", None), ("Power", None)]], [["Time", "Power"]]
    for i in range(96):
        t = START + i * QUARTER
        cells.append([(t, "yyyy-mm-dd hh:mm"), (power(i), None)])
        text.append([stamp(t), repr(power(i))])
    book("date1904", [("Data", cells)], epoch=CALENDAR_MAC_1904)
    write_csv("date1904", text)


def large():
    """100,000 rows of 5-minute values."""
    cells, text = [[("Time", None), ("Power", None)]], [["Time", "Power"]]
    step = dt.timedelta(minutes=5)
    for i in range(100_000):
        t = START + i * step
        cells.append([(t, "yyyy-mm-dd hh:mm"), (power(i // 3), None)])
        text.append([stamp(t), repr(power(i // 3))])
    book("large_100000", [("Data", cells)])
    write_csv("large_100000", text)


def legacy_xls():
    """A legacy .xls (BIFF8) with a date-time format and numbers."""
    wb = xlwt.Workbook()
    ws = wb.add_sheet("Data")
    style = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm")
    ws.write(0, 0, "Time")
    ws.write(0, 1, "Power [W]")
    text = [["Time", "Power [W]"]]
    for i in range(96):
        t = START + i * QUARTER
        ws.write(i + 1, 0, t, style)
        ws.write(i + 1, 1, power(i))
        text.append([stamp(t), repr(power(i))])
    wb.save(os.path.join(OUT, "legacy.xls"))
    write_csv("legacy", text)


NS = 'xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
RELS_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def zipped(name, sheet_xml, styles_xml=None, strings_xml=None, prefix="x:"):
    """An .xlsx zipped from hand-written XML, element names with prefix."""
    p = prefix
    ns = NS if p else NS.replace("xmlns:x", "xmlns")
    rels = ['<Relationship Id="rId1" Type="%sworksheet" Target="worksheets/sheet1.xml"/>' % TYPE]
    if styles_xml:
        rels.append('<Relationship Id="rId2" Type="%sstyles" Target="styles.xml"/>' % TYPE)
    if strings_xml:
        rels.append('<Relationship Id="rId3" Type="%ssharedStrings" Target="sharedStrings.xml"/>' % TYPE)
    with zipfile.ZipFile(os.path.join(OUT, name + ".xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types '
                   'xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("_rels/.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                   'package/2006/relationships"><Relationship Id="rId1" Type="%sofficeDocument" '
                   'Target="xl/workbook.xml"/></Relationships>' % TYPE)
        z.writestr("xl/workbook.xml", '<?xml version="1.0"?><%sworkbook %s xmlns:r="%s"><%ssheets>'
                   '<%ssheet name="Export" sheetId="1" r:id="rId1"/></%ssheets></%sworkbook>'
                   % (p, ns, RELS_NS, p, p, p, p))
        z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships">%s</Relationships>' % "".join(rels))
        z.writestr("xl/worksheets/sheet1.xml", sheet_xml % {"p": p, "ns": ns})
        if styles_xml:
            z.writestr("xl/styles.xml", styles_xml % {"p": p, "ns": ns})
        if strings_xml:
            z.writestr("xl/sharedStrings.xml", strings_xml % {"p": p, "ns": ns})


def prefixed_without_positions():
    """x: prefixed elements, rows and cells without r=, inline strings, no shared strings part, a
    serial date with the built-in format 22 (style 1) and a number stored as text (t="str")."""
    rows = ['<%(p)srow><%(p)sc t="inlineStr"><%(p)sis><%(p)st>Zeitpunkt</%(p)st></%(p)sis></%(p)sc>'
            '<%(p)sc t="inlineStr"><%(p)sis><%(p)sr><%(p)st>Leistung </%(p)st></%(p)sr><%(p)sr><%(p)st>[W]'
            '</%(p)st></%(p)sr></%(p)sis></%(p)sc></%(p)srow>']
    text = [["Zeitpunkt", "Leistung [W]"]]
    base = (START - dt.datetime(1899, 12, 30)).days
    for i in range(96):
        t = START + i * QUARTER
        serial = repr(base + i / 96.0)
        rows.append('<%%(p)srow><%%(p)sc s="1"><%%(p)sv>%s</%%(p)sv></%%(p)sc><%%(p)sc t="str"><%%(p)sv>%s'
                    '</%%(p)sv></%%(p)sc></%%(p)srow>' % (serial, repr(power(i))))
        text.append([stamp(t), repr(power(i))])
    sheet = '<?xml version="1.0"?><%(p)sworksheet %(ns)s><%(p)ssheetData>' + "".join(rows) + \
            '</%(p)ssheetData></%(p)sworksheet>'
    styles = '<?xml version="1.0"?><%(p)sstyleSheet %(ns)s><%(p)scellXfs count="2"><%(p)sxf numFmtId="0"/>' \
             '<%(p)sxf numFmtId="22"/></%(p)scellXfs></%(p)sstyleSheet>'
    zipped("prefixed_without_positions", sheet, styles)
    write_csv("prefixed_without_positions", text)


def shared_strings_rich():
    """Shared strings with rich runs and a phonetic run left out, cells with positions that skip
    columns and rows (an empty row between heading and data)."""
    strings = '<?xml version="1.0"?><sst %(ns)s><si><t>Time</t></si><si><r><t>Po</t></r><r><t>wer</t></r>' \
              '<rPh><t>xx</t></rPh></si></sst>'
    rows = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c></row>']
    text = [["Time", "", "Power"], []]
    for i in range(96):
        t = START + i * QUARTER
        r = i + 3
        rows.append('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c><c r="C%d"><v>%s</v></c></row>'
                    % (r, r, stamp(t), r, repr(power(i))))
        text.append([stamp(t), "", repr(power(i))])
    sheet = '<?xml version="1.0"?><worksheet %(ns)s><sheetData>' + "".join(rows) + '</sheetData></worksheet>'
    zipped("shared_strings_rich", sheet, strings_xml=strings, prefix="")
    write_csv("shared_strings_rich", text)


def bombs():
    """Zip bombs: a sheet part of 600 MiB of blanks (about 600 KB zipped), once with its size declared
    and once with the directory claiming 1000 bytes. Written to bombs/, beside no CSV."""
    folder = os.path.join(OUT, "bombs")
    os.makedirs(folder, exist_ok=True)
    for name, lie in (("declared", False), ("lying", True)):
        path = os.path.join(folder, name + ".xlsx")
        zipped_bomb(path)
        if lie:
            claim_small_sizes(path)


def overrun_xls():
    """legacy.xls with the name length of its second compound-file directory entry set to 29,700
    bytes (at most 64 are allowed): FreeXL 1.0.6 then writes beyond a buffer on its stack. Into
    bombs/, beside no CSV."""
    data = bytearray(open(os.path.join(OUT, "legacy.xls"), "rb").read())
    sector = 1 << int.from_bytes(data[30:32], "little")
    directory = (int.from_bytes(data[48:52], "little") + 1) * sector
    data[directory + 128 + 64:directory + 128 + 66] = (0x7404).to_bytes(2, "little")
    open(os.path.join(OUT, "bombs", "freexl_overrun.xls"), "wb").write(bytes(data))


def zipped_bomb(path):
    sheet = "xl/worksheets/sheet1.xml"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("xl/workbook.xml", '<?xml version="1.0"?><workbook %s xmlns:r="%s"><sheets><sheet name="S" '
                   'sheetId="1" r:id="rId1"/></sheets></workbook>' % (NS.replace("xmlns:x", "xmlns"), RELS_NS))
        z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="%sworksheet" '
                   'Target="worksheets/sheet1.xml"/></Relationships>' % TYPE)
        with z.open(sheet, "w", force_zip64=True) as f:
            f.write(b'<?xml version="1.0"?><worksheet><sheetData>')
            blanks = b" " * (1 << 20)
            for _ in range(600):
                f.write(blanks)
            f.write(b"</sheetData></worksheet>")


def claim_small_sizes(path):
    """Sets the uncompressed size of every entry of the central directory (and its zip64 field) to 1000."""
    data = bytearray(open(path, "rb").read())
    at = data.find(b"PK\x01\x02")
    while at >= 0:
        name_len, extra_len = int.from_bytes(data[at + 28:at + 30], "little"), \
            int.from_bytes(data[at + 30:at + 32], "little")
        if data[at + 24:at + 28] != b"\xff\xff\xff\xff":
            data[at + 24:at + 28] = (1000).to_bytes(4, "little")
        extra = at + 46 + name_len
        end = extra + extra_len
        while extra + 4 <= end:
            tag, size = int.from_bytes(data[extra:extra + 2], "little"), int.from_bytes(data[extra + 2:extra + 4],
                                                                                            "little")
            if tag == 1 and size >= 8:
                data[extra + 4:extra + 12] = (1000).to_bytes(8, "little")
            extra += 4 + size
        at = data.find(b"PK\x01\x02", at + 4)
    open(path, "wb").write(bytes(data))


def main():
    os.makedirs(OUT, exist_ok=True)
    bombs()
    for make in (serial_formats, date_and_time_columns, text_dates, text_date_in_date_cell, group_row,
                 two_sheets, date1904, large, legacy_xls, prefixed_without_positions, shared_strings_rich):
        make()
    overrun_xls()


if __name__ == "__main__":
    main()
