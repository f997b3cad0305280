#!/usr/bin/env python3
"""Writes the window's Designer form as a C++ table for the Win32 window.

The window's frame, caption and font, then every control in the form's order with its kind,
place, size, text and font, then the tab order. The form stays the one source of the layout;
nothing of it is copied by hand.

    form_table.py form1.ui form1_table.h
"""
import sys
import xml.etree.ElementTree as ElementTree

# The form's control classes and the kinds of control the Win32 window makes of them. Any other
# widget (the scroll area's client widget) has none: the Win32 window scrolls its own client area.
KINDS = {
    "orvalgrid::TLabel": "kLabel",
    "orvalgrid::TStaticText": "kStaticText",
    "orvalgrid::TMaskEdit": "kMaskEdit",
}


def fail(form, message):
    sys.exit(f"{form}: {message}")


def own_property(widget, name):
    """The widget's own property of that name (not one of a child widget's), or None."""
    return widget.find(f"./property[@name='{name}']")


def text(form, widget, name):
    """A string property as a C++ wide string literal; empty if the widget has none."""
    found = own_property(widget, name)
    value = found.findtext("string", "") if found is not None else ""
    if not all(" " <= c <= "~" and c not in '"\\' for c in value):
        fail(form, f'property {name}: "{value}" is not plain ASCII text')
    return f'L"{value}"'


def rect(form, widget, name):
    found = own_property(widget, name)
    if found is None or found.find("rect") is None:
        fail(form, f"widget {widget.get('name')} has no {name} rectangle")
    return ", ".join(found.findtext(f"rect/{field}") for field in ("x", "y", "width", "height"))


def font(widget):
    """The widget's own font as family and points; none: the window's font."""
    found = own_property(widget, "font")
    if found is None:
        return "nullptr, 0"
    return f'L"{found.findtext("font/family")}", {found.findtext("font/pointsize")}'


def main(form, output):
    root = ElementTree.parse(form).getroot()
    window = root.find("widget")
    controls = []
    for widget in window.iter("widget"):
        kind = KINDS.get(widget.get("class"))
        if kind is None:
            continue
        controls.append(
            f'    {{L"{widget.get("name")}", ControlKind::{kind}, {rect(form, widget, "geometry")}, '
            f'{text(form, widget, "text")}, {font(widget)}}},\n')
    tab_order = "".join(f'L"{stop.text}", ' for stop in root.iterfind("tabstops/tabstop"))
    table = f"""// Made from {form} at build time: edit the form, not this file.
#pragma once

#include "win32/form_table.h"

namespace orvalgrid {{

inline constexpr FormWindow kForm1Window = {{{rect(form, window, "outerFrame")}, \
{text(form, window, "windowTitle")}, {font(window)}}};

inline constexpr FormControl kForm1Controls[] = {{
{"".join(controls)}}};

inline constexpr const wchar_t* kForm1TabOrder[] = {{{tab_order}}};

}}  // namespace orvalgrid
"""
    try:
        with open(output, encoding="utf-8") as existing:
            if existing.read() == table:
                return  # unchanged: what depends on it is not built again
    except FileNotFoundError:
        pass
    with open(output, "w", encoding="utf-8") as written:
        written.write(table)


if __name__ == "__main__":
    main(*sys.argv[1:])
