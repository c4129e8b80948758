#!/usr/bin/env python3
"""Writes the dialog templates of the registry's entry forms from their control tables.

    makedialogs.py OUT_RC CONTROL_TABLE...

Each form's template holds every control id its table names (the controls, the
dependents of function 15 and the search edits), laid out in the table's order: a
label ending in a colon takes the next field on its line, other statics head a
section, boxes and buttons stand on lines of their own. Where the table's order is not
the order a person reads, FORM_ROWS gives the lines. The captions are the texts the
tables note beside their rows; the form replaces them with the language's texts."""
import re
import sys

# View id in the control tables' names -> (dialog id, form title for the comment).
FORMS = {
    "EViewBasicPhonebook": 345,
    "EViewBasicCallChargeAccounts": 30133,
    "EViewExtensionsGeneral": 200,
    "EViewPermissionLists": 301,
    "EViewProhibitionLists": 302,
    "EViewPickupGroup": 202,
    "EViewHuntingGroup": 30140,
    "EViewIsdn": 272,
    "EViewSystemGeneral": 175,
    "EViewRegionalSettingsForm": 335,
    "EViewServiceCodes": 312,
    "EViewDateAndTime": 30137,
    "EViewHardwareSettings": 30144,
    "EViewEmergencyNumbers": 30136,
    "EViewSoftwareUpdate": 30138,
    "EViewSensorsAndRelays": 30134,
}
# The empty form shown while no system is connected has no controls.
EMPTY_FORM = 30142

# Lines of forms whose tables list labels apart from their fields: a number stands
# alone, a pair shares a line (label, field).
FORM_ROWS = {
    200: [
        199, 193, (0, 1043), 207, (188, 1359), (189, 1042), (192, 1618),
        1496, 1119, 1120, 1124, 194, 200, 1495, 204, 198, 1498, 1497, 62894, 196, 1121, 1122, 1123,
        205, 1499, 62900, 62901, 1650,
    ],
    # A relay's time (item 32) is its monoflop's, below it; a sensor's name (item 34)
    # stands beside its "Name:", its DTMF code (item 38) beside "DTMF:" and its number
    # of tries (item 39) beside "Number of tries:".
    30134: [
        1503, (1504, 1511), 1017, 1018, (1514, 1045), 1019, 1020, 1869, (0, 1870),
        1512, (1515, 1168), 1021, 1022, (1516, 1046), 1023, 1024, 1871, (0, 1872),
        1518, (1287, 1170), 1517, 1125, 1126, 1519, 1521, 1505, 1506, 1041, (1522, 1171), (1523, 1509),
        (1524, 1173), (1525, 1641), 1520,
        1527, (1288, 1176), 1281, 1127, 1128, 1528, 1534, 1507, 1508, 1044, (1529, 1177), (1530, 1510),
        (1531, 1179), (1532, 1538), 1535,
        (1040, 1039),
    ],
    30137: [(1589, 1535), (1592, 1536)],
}
# Labels whose field is not the next field of the table.
FORM_PAIRS = {
    200: {188: 1359, 189: 1042, 192: 1618},
    # The service codes' substitutes: "* __" and "# __" each beside the digits that
    # stand for the star and the hash key.
    312: {1483: 1486, 1484: 1487},
}
# Texts of statics whose rows note none.
EXTRA_TEXTS = {
    1603: "Emergency numbers are dialled from every extension,",
    1604: "whatever its class of service.",
    1878: "Phonebook",
}

KIND_FIELD = {"Edit", "ComboBox", "ComboBoxEx", "DateTimePicker"}
# Buttons that show an icon (style 7): the toolkit's button paints them itself, which it
# does only for an owner-drawn button; a plain push button stays blank.
ICON_BUTTONS = set()
ROW = 14          # dialog units per line
WIDTH = 330       # one column's width
LABEL_W = 140
FIELD_X = 150
FIELD_W = 120


def parse_braces(text):
    """The nested brace list of a C++ aggregate as Python lists of strings."""
    stack, token, out = [[]], "", None
    for ch in text:
        if ch == "{":
            stack.append([])
        elif ch in ",}":
            if token.strip():
                stack[-1].append(token.strip())
            token = ""
            if ch == "}":
                done = stack.pop()
                stack[-1].append(done)
        else:
            token += ch
    return stack[0][0]


def read_tables(paths):
    tables = {}
    for path in paths:
        source = open(path, encoding="utf-8").read()
        arrays = {}
        for m in re.finditer(r"const CControlRow (\w+)\[\] = \{(.*?)\n\};", source, re.S):
            rows = []
            body = re.sub(r"\n {8,}", " ", m.group(2))
            for row in re.finditer(r"^    \{(.*)\},(?:\s*//\s*\"(.*)\")?\s*$", body, re.M):
                fields = parse_braces("{" + re.sub(r"//[^\n]*", "", row.group(1)) + "}")
                rows.append((fields, row.group(2)))
            arrays[m.group(1)] = rows
        for m in re.finditer(r"CControlTable \w+ = \{\s*(EView\w+), CountOf\((\w+)\)", source):
            tables[m.group(1)] = arrays[m.group(2)]
    return tables


def controls_of(rows):
    """(id, kind, caption) per control, then the ids only other rows name."""
    controls, named, items = [], [], {}
    for fields, caption in rows:
        cid, kind = int(fields[0]), fields[1].replace("Control", "")
        items[cid] = fields[2]
        # The extended flat combo box takes over an extended combo box of the template.
        if kind == "ComboBox" and fields[4] == '"CStdFlatComboBoxEx"':
            kind = "ComboBoxEx"
        controls.append((cid, kind, caption))
        if kind == "Button" and fields[4] == '"CStdButton"' and fields[6] == "kStyleIcon":
            ICON_BUTTONS.add(cid)
        functions = fields[3]
        if len(fields) > 11:
            named += [int(d) for d in fields[11]]
        if "31" in functions and len(fields) > 16:
            named.append(int(fields[16]))
    ids = {c[0] for c in controls}
    for cid in named:
        if cid not in ids:
            controls.append((cid, "Static", None))
            ids.add(cid)
    return controls, items


def control_line(cid, kind, caption, x, y, w):
    text = (caption or EXTRA_TEXTS.get(cid, "")).replace('"', '""')
    if kind == "Static":
        return 'LTEXT "%s", %d, %d, %d, %d, 8' % (text, cid, x, y + 2, w)
    if kind == "Edit":
        return 'EDITTEXT %d, %d, %d, %d, 12, ES_AUTOHSCROLL' % (cid, x, y, w)
    if kind == "ComboBox":
        return 'COMBOBOX %d, %d, %d, %d, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP' % (cid, x, y, w)
    if kind == "ComboBoxEx":
        return 'CONTROL "", %d, "ComboBoxEx32", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, %d, %d, %d, 120' % (
            cid, x, y, w)
    if kind == "DateTimePicker":
        return 'CONTROL "", %d, "SysDateTimePick32", WS_TABSTOP, %d, %d, %d, 12' % (cid, x, y, w)
    if kind == "CheckBox":
        return 'AUTOCHECKBOX "%s", %d, %d, %d, %d, 10' % (text, cid, x, y + 1, w)
    if kind == "RadioButton":
        return 'AUTORADIOBUTTON "%s", %d, %d, %d, %d, 10' % (text, cid, x, y + 1, w)
    if kind == "Button" and cid in ICON_BUTTONS:
        return 'CONTROL "%s", %d, "Button", BS_OWNERDRAW | WS_TABSTOP, %d, %d, %d, 14' % (text, cid, x, y, min(w, 90))
    if kind == "Button":
        return 'PUSHBUTTON "%s", %d, %d, %d, %d, 14' % (text, cid, x, y, min(w, 90))
    if kind == "EditListBox":
        return 'LISTBOX %d, %d, %d, %d, 84, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP' % (
            cid, x, y, w)
    if kind == "List":
        return 'CONTROL "", %d, "SysListView32", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, %d, %d, %d, 84' % (
            cid, x, y, w)
    raise ValueError("unknown control kind %s" % kind)


def is_label(kind, caption):
    return kind == "Static" and bool(caption) and caption.endswith(":")


def auto_rows(controls, pairs, items):
    """Lines in table order: a label waits for the next field; section heads listed
    together take the radio groups that follow, one group each."""
    lines, waiting, heads, group_item = [], [], [], None
    heads_open = False
    for cid, kind, caption in controls:
        if kind != "RadioButton":
            group_item = None
        if not (kind == "Static" and caption and not is_label(kind, caption)):
            heads_open = False
        if cid in pairs:
            lines.append([cid, pairs[cid]])
        elif cid in pairs.values():
            continue
        elif is_label(kind, caption):
            lines.append([cid, None])
            waiting.append(lines[-1])
        elif kind in KIND_FIELD and waiting:
            waiting.pop(0)[1] = cid
        elif kind in KIND_FIELD:
            lines.append([0, cid])
        elif kind in ("EditListBox", "List") and lines and lines[-1][0] == "boxes":
            lines[-1][1].append(cid)
        elif kind in ("EditListBox", "List"):
            lines.append(["boxes", [cid]])
        elif kind == "Button" and not caption and lines and lines[-1][0] == "icons":
            lines[-1][1].append(cid)
        elif kind == "Button" and not caption:
            lines.append(["icons", [cid]])
        elif kind == "RadioButton" and group_item == items[cid]:
            group.append([cid])
        elif kind == "RadioButton" and heads:
            group_item, group = items[cid], heads.pop(0)
            group.append([cid])
        elif kind == "RadioButton":
            group_item, group = items[cid], lines
            lines.append([cid])
        elif kind == "Static" and not caption and cid not in EXTRA_TEXTS:
            lines.append([cid])
        elif kind == "Static":
            head = []
            lines.append([cid])
            lines.append(["group", head])
            heads = heads + [head] if heads_open else [head]
            heads_open = True
            continue
        else:
            lines.append([cid])
    flat = []
    for line in lines:
        flat += line[1] if line[0] == "group" else [line]
    return flat


def explicit_rows(spec):
    return [list(r) if isinstance(r, tuple) else [r] for r in spec]


def lay_out(dialog, controls, items):
    by_id = {c[0]: c for c in controls}
    lines = explicit_rows(FORM_ROWS[dialog]) if dialog in FORM_ROWS else auto_rows(controls, FORM_PAIRS.get(dialog, {}), items)
    placed = {cid for line in lines for cid in (line[1] if line[0] in ("boxes", "icons") else line) if cid}
    for cid, kind, caption in controls:
        if cid not in placed:
            lines.append([cid])
    x0, y = 7, 7
    out = []
    for line in lines:
        head = len(line) == 1 and by_id[line[0]][1] == "Static"
        if head and y > 7:
            y += 4
        if line[0] == "boxes":
            ids = line[1]
            w = (WIDTH - 10 * (len(ids) - 1)) // len(ids)
            for i, cid in enumerate(ids):
                out.append(control_line(cid, by_id[cid][1], by_id[cid][2], x0 + i * (w + 10), y, w))
            y += 90
            continue
        if line[0] == "icons":
            # Buttons that show only an icon stand side by side.
            for i, cid in enumerate(line[1]):
                style = "BS_OWNERDRAW" if cid in ICON_BUTTONS else "BS_PUSHBUTTON"
                out.append('CONTROL "", %d, "Button", %s | WS_TABSTOP, %d, %d, 22, 16' % (cid, style, x0 + i * 26, y))
            y += ROW + 4
            continue
        if len(line) == 2:
            label, field = line
            if label:
                out.append(control_line(label, "Static", by_id[label][2], x0, y, LABEL_W))
            if field:
                _, kind, caption = by_id[field]
                out.append(control_line(field, kind, caption, x0 + FIELD_X, y, FIELD_W))
        else:
            cid, kind, caption = by_id[line[0]]
            indent = 0 if kind in ("Static", "Button") else 8
            out.append(control_line(cid, kind, caption, x0 + indent, y, WIDTH - indent))
        y += ROW
    # One column, as wide as the narrowest pane shows whole: a longer form grows
    # downwards and the form scrolls, where a second column stood cut at the pane's
    # right edge at the window's first size.
    width = WIDTH + 14
    height = y + 7
    return width, height, out


def main():
    out_path, table_paths = sys.argv[1], sys.argv[2:]
    tables = read_tables(table_paths)
    lines = ["// Made by makedialogs.py from the control tables: the entry forms' templates.",
             "#include <windows.h>", "#include <commctrl.h>", ""]
    for view, dialog in sorted(FORMS.items(), key=lambda v: v[1]):
        if view not in tables:
            raise SystemExit("no control table for %s" % view)
        width, height, body = lay_out(dialog, *controls_of(tables[view]))
        lines.append("// %s" % view)
        lines.append("%d DIALOGEX 0, 0, %d, %d" % (dialog, width, height))
        lines.append("STYLE DS_SHELLFONT | DS_CONTROL | WS_CHILD")
        lines.append('FONT 8, "MS Shell Dlg"')
        lines.append("BEGIN")
        lines += ["    " + b for b in body]
        lines.append("END")
        lines.append("")
    lines.append("// EViewEmpty: the form shown while no system is connected.")
    lines.append("%d DIALOGEX 0, 0, 200, 40" % EMPTY_FORM)
    lines.append("STYLE DS_SHELLFONT | DS_CONTROL | WS_CHILD")
    lines.append('FONT 8, "MS Shell Dlg"')
    lines.append("BEGIN")
    lines.append("END")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
