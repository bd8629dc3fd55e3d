"""Makes sure that the faces an SVG asks for are the ones fontconfig gives.

rsvg-convert asks fontconfig for each family and style and takes whatever
comes back: on a machine without the font it quietly draws another face, and
the artwork differs from the committed files for no visible reason. Each face
is looked up once with fc-match before rendering; a face of another family,
style or package stops the generator with the Debian package to install.
"""

import re
import subprocess
import xml.etree.ElementTree as ElementTree

# Debian package of each family's faces: (upright faces of normal width,
# the others). fonts-dejavu-core has only DejaVu Sans Book and Bold.
FONT_PACKAGES = {
    "DejaVu Sans": ("fonts-dejavu-core", "fonts-dejavu-extra"),
    "Liberation Sans": ("fonts-liberation", "fonts-liberation"),
}

# CSS values in fontconfig's units, as the SVG renderer (Pango) converts them.
WEIGHTS = {"normal": 80, "bold": 200, "100": 0, "200": 40, "300": 50, "400": 80,
           "500": 100, "600": 180, "700": 200, "800": 205, "900": 210}
WIDTHS = {"ultra-condensed": 50, "extra-condensed": 63, "condensed": 75,
          "semi-condensed": 87, "normal": 100, "semi-expanded": 113, "expanded": 125,
          "extra-expanded": 150, "ultra-expanded": 200}
SLANTS = {"normal": 0, "italic": 100, "oblique": 110}
NORMAL = {"weight": 80, "width": 100, "slant": 0}

FONT_PROPERTIES = ("font-family", "font-weight", "font-stretch", "font-style")

_checked = set()


def require_faces(svg_text, source):
    """Stops with a message when a face the SVG uses resolves to another one."""
    for face in sorted(faces_used(svg_text, source)):
        if face not in _checked:
            problem = face_problem(*face)
            if problem:
                raise SystemExit(f"{source}: {problem}")
            _checked.add(face)


def faces_used(svg_text, source):
    """(family, weight, width, slant) of every run of text, with the font
    properties its ancestors pass down."""
    faces = set()

    def visit(element, inherited):
        properties = dict(inherited)
        for name in FONT_PROPERTIES:
            if element.get(name):
                properties[name] = element.get(name)
        for declaration in (element.get("style") or "").split(";"):
            name, _, value = declaration.partition(":")
            if name.strip() in FONT_PROPERTIES:
                properties[name.strip()] = value.strip()
        tag = element.tag.rsplit("}", 1)[-1]
        if tag in ("text", "tspan", "textPath") and (element.text or "").strip():
            faces.add(face_of(properties, source))
        for child in element:
            if (child.tail or "").strip() and tag in ("text", "tspan", "textPath"):
                faces.add(face_of(properties, source))
            visit(child, properties)

    visit(ElementTree.fromstring(svg_text), {})
    return faces


def face_of(properties, source):
    family = properties.get("font-family")
    if not family:
        raise SystemExit(f"{source}: a text gives no font-family; name one of "
                         f"{', '.join(FONT_PACKAGES)} so that the face is always the same")
    family = family.split(",")[0].strip().strip("'\"")

    def units(table, name):
        value = properties.get(name, "normal")
        if value not in table:
            raise SystemExit(f"{source}: {name} '{value}' is not one the font check knows")
        return table[value]

    return (family, units(WEIGHTS, "font-weight"), units(WIDTHS, "font-stretch"),
            units(SLANTS, "font-style"))


def describe(family, weight, width, slant):
    style = [word for word, differs in (("bold", weight > NORMAL["weight"]),
                                        ("light", weight < NORMAL["weight"]),
                                        ("condensed", width < NORMAL["width"]),
                                        ("expanded", width > NORMAL["width"]),
                                        ("italic", slant > NORMAL["slant"])) if differs]
    return f'"{family}"' + ("".join(" " + word for word in style) or " regular")


def expected_package(family, weight, width, slant):
    packages = FONT_PACKAGES.get(family)
    if packages is None:
        return None
    upright_normal_width = width == NORMAL["width"] and slant == NORMAL["slant"]
    return packages[0] if upright_normal_width else packages[1]


def face_problem(family, weight, width, slant):
    """None when fontconfig gives the face asked for, else what is wrong."""
    wanted = describe(family, weight, width, slant)
    package = expected_package(family, weight, width, slant)
    if package is None:
        return (f"the font check knows no Debian package for {wanted}: add it to "
                f"FONT_PACKAGES in tools/artwork/fonts.py and to tools/setup.sh")
    install = f"install the Debian package {package} (tools/setup.sh does)"
    pattern = f"{family}:weight={weight}:width={width}:slant={slant}"
    try:
        answer = subprocess.run(["fc-match", "--format",
                                 "%{family}|%{weight}|%{width}|%{slant}|%{file}", pattern],
                                check=True, stdout=subprocess.PIPE, text=True).stdout
    except FileNotFoundError:
        return "fc-match is missing: install the Debian package fontconfig (tools/setup.sh does)"
    families, got_weight, got_width, got_slant, path = answer.split("|", 4)
    got = describe(families.split(",")[0], *(_number(v) for v in (got_weight, got_width,
                                                                   got_slant)))
    if family.lower() not in (name.strip().lower() for name in families.split(",")):
        return f"fontconfig gives {got} ({path}) for {wanted}: {install}"
    for asked, given, normal in ((weight, got_weight, NORMAL["weight"]),
                                 (width, got_width, NORMAL["width"]),
                                 (slant, got_slant, NORMAL["slant"])):
        if _side(asked, normal) != _side(_number(given), normal):
            return f"fontconfig gives {got} ({path}) for {wanted}: {install}"
    owner = _owning_package(path)
    if owner != package:
        return (f"fontconfig gives {wanted} from {path}, which comes from "
                f"{owner or 'no Debian package'}; the artwork is drawn with the face of "
                f"{package}: {install}, and remove what shadows it")
    return None


def _number(text):
    # fontconfig prints a range such as "[80 200]" for variable fonts.
    return float(re.findall(r"[\d.]+", text)[0])


def _side(value, normal):
    return (value > normal) - (value < normal)


def _owning_package(path):
    answer = subprocess.run(["dpkg-query", "--search", path], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    if answer.returncode != 0:
        return None
    return answer.stdout.split(":", 1)[0].strip()
