#!/usr/bin/python3
"""Reads an .xls workbook with xlrd and writes its cells as TSV.

usage: read_xls.py WORKBOOK OUTPUT [WORKBOOK OUTPUT ...]
       read_xls.py --stream COMPOUND_FILE OUTPUT [...]   (the "Workbook" stream's bytes)

Output lines (fields separated by tabs; in texts, backslash, tab, CR and LF
are written as \\\\, \\t, \\r and \\n):
  S <sheet> <name> <nrows> <ncols>
  C <sheet> <row> <col> <s|n> <value> <number format>
Only non-empty cells are listed. Numbers are Python's repr of the double.

Besides reading, the EXTSST index of the shared-string table is checked
against the strings xlrd decoded. Exit codes: 0 fine, 2 xlrd missing,
3 xlrd failed or warned, 4 EXTSST wrong.
"""
import io
import struct
import sys

try:
    import xlrd
    import xlrd.book
    import xlrd.compdoc
except ImportError:
    sys.stderr.write("python3-xlrd is not installed (apt-get install python3-xlrd)\n")
    sys.exit(2)


def esc(s):
    return (s.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def check_extsst(stream):
    """Every EXTSST bucket must point at the header of the string it indexes.

    The strings are decoded by xlrd's own SST reader."""
    pos = 0
    record_starts = {}
    datatab = []
    extsst = None
    previous = None
    while pos + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, pos)
        if rtype == 0x00FC or (rtype == 0x003C and previous in (0x00FC, 0x003C)):  # SST, its CONTINUEs
            record_starts[pos] = length
            datatab.append(stream[pos + 4:pos + 4 + length])
            rtype = 0x00FC
        if rtype == 0x00FF:
            extsst = stream[pos + 4:pos + 4 + length]
        if rtype == 0x000A:  # EOF of the globals
            break
        previous = rtype
        pos += 4 + length
    if not datatab:
        return "no SST record"
    unique = struct.unpack_from("<I", datatab[0], 4)[0]
    strings = xlrd.book.unpack_SST_table(datatab, unique)[0]
    if extsst is None:
        return "no EXTSST record"
    per_bucket = struct.unpack_from("<H", extsst, 0)[0]
    if per_bucket < 8:
        return "EXTSST: %d strings per bucket" % per_bucket
    buckets = (len(extsst) - 2) // 8
    expected = (len(strings) + per_bucket - 1) // per_bucket
    if buckets != expected:
        return "EXTSST: %d buckets for %d strings, %d per bucket" % (buckets, len(strings), per_bucket)
    for k in range(buckets):
        ib, cb_offset, _ = struct.unpack_from("<IHH", extsst, 2 + 8 * k)
        start = ib - cb_offset
        if start not in record_starts or cb_offset < 4 or cb_offset > 4 + record_starts[start]:
            return "EXTSST bucket %d: offset %d not in an SST/CONTINUE record" % (k, cb_offset)
        cch = struct.unpack_from("<H", stream, ib)[0]
        if cch != len(strings[k * per_bucket]):
            return "EXTSST bucket %d: string length %d, expected %d" % (k, cch, len(strings[k * per_bucket]))
    return None


def dump_stream(path, out_path):
    log = io.StringIO()
    try:
        with open(path, "rb") as f:
            data = xlrd.compdoc.CompDoc(f.read(), logfile=log).get_named_stream("Workbook")
    except Exception as e:
        sys.stderr.write("xlrd could not read the compound file: %r\n%s" % (e, log.getvalue()))
        return 3
    if "WARNING" in log.getvalue() or data is None:
        sys.stderr.write("xlrd warned or found no stream:\n" + log.getvalue())
        return 3
    with open(out_path, "wb") as out:
        out.write(data)
    return 0


def dump_workbook(path, out_path):
    log = io.StringIO()
    try:
        book = xlrd.open_workbook(path, formatting_info=True, logfile=log, on_demand=False)
        with open(path, "rb") as f:
            doc = xlrd.compdoc.CompDoc(f.read(), logfile=log)
    except Exception as e:  # any failure to read is a broken file
        sys.stderr.write("%s: xlrd could not read the workbook: %r\n%s" % (path, e, log.getvalue()))
        return 3
    if "WARNING" in log.getvalue() or "ERROR" in log.getvalue():
        sys.stderr.write("%s: xlrd warned:\n%s" % (path, log.getvalue()))
        return 3
    problem = check_extsst(doc.get_named_stream("Workbook"))
    if problem:
        sys.stderr.write("%s: %s\n" % (path, problem))
        return 4

    formats = {}
    lines = []
    for si in range(book.nsheets):
        sh = book.sheet_by_index(si)
        lines.append("S\t%d\t%s\t%d\t%d" % (si, esc(sh.name), sh.nrows, sh.ncols))
        for r in range(sh.nrows):
            types = sh.row_types(r)
            values = sh.row_values(r)
            for c, ty in enumerate(types):
                if ty in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                xf = sh.cell_xf_index(r, c)
                fmt = formats.get(xf)
                if fmt is None:
                    fmt = esc(book.format_map[book.xf_list[xf].format_key].format_str)
                    formats[xf] = fmt
                if ty == xlrd.XL_CELL_TEXT:
                    lines.append("C\t%d\t%d\t%d\ts\t%s\t%s" % (si, r, c, esc(values[c]), fmt))
                elif ty == xlrd.XL_CELL_NUMBER:
                    lines.append("C\t%d\t%d\t%d\tn\t%r\t%s" % (si, r, c, values[c], fmt))
                else:
                    lines.append("C\t%d\t%d\t%d\t?%d\t%r\t%s" % (si, r, c, ty, values[c], fmt))
    with open(out_path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
        out.write("\n")
    return 0


def main():
    args = sys.argv[1:]
    stream = args[:1] == ["--stream"]
    if stream:
        args = args[1:]
    if not args or len(args) % 2:
        sys.stderr.write(__doc__)
        return 1
    for i in range(0, len(args), 2):
        rc = (dump_stream if stream else dump_workbook)(args[i], args[i + 1])
        if rc:
            return rc
    return 0


if __name__ == "__main__":
    sys.exit(main())
