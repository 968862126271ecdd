"""Helpers for the end-to-end test: controls are found through the AT-SPI
tree that Qt's accessibility bridge publishes (role, accessible name, the
window they belong to, their neighbours), never at fixed coordinates; the
screen extents the bridge reports are where xdotool clicks."""
import os
import shutil
import subprocess
import time

import pyatspi

SHOTS = os.environ.get("CONTALIA_E2E_SHOTS", "/tmp")


class StepFailed(Exception):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.1):
    """Calls probe until it returns something true; that value, or StepFailed."""
    deadline = time.time() + timeout
    last_error = None
    while time.time() < deadline:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # a node gone while walking the tree: try again
            last_error = error
        time.sleep(interval)
    raise StepFailed(f"timed out waiting for {what}" + (f" ({last_error!r})" if last_error else ""))


def application(name="Contalia"):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def windows(app):
    """The program's windows now on screen, as (title, node)."""
    found = []
    for w in app:
        # A window destroyed stays in libatspi's cache, named and showing: only
        # a live question (its extents) tells it is gone.
        try:
            if w is not None and showing(w) and extents(w)[2] > 0:
                found.append((w.name, w))
        except Exception:
            pass
    return found


def window(app, title, timeout=10.0):
    """The showing window whose title contains the given text."""
    return wait_for(f"window {title!r}",
                    lambda: next((w for name, w in windows(app) if title in (name or "")), None), timeout)


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def find_all(root, role=None, name=None, only_showing=True):
    found = []
    for node in walk(root):
        if only_showing and not showing(node):
            continue
        if role is not None and node.getRole() != role:
            continue
        if name is not None and (node.name or "").strip() != name:
            continue
        found.append(node)
    return found


def find(root, role=None, name=None, timeout=10.0):
    return wait_for(f"{pyatspi.Role(role) if role is not None else 'control'} {name!r}",
                    lambda: (find_all(root, role, name) or [None])[0], timeout)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(node):
    x, y, w, h = extents(node)
    # A list row is as wide as its text, wider than the list: the visible part
    # is where it meets its parent's box.
    parent = node.parent
    if parent is not None and node.getRole() in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
        px, py, pw, ph = extents(parent)
        left, top = max(x, px), max(y, py)
        right, bottom = min(x + w, px + pw), min(y + h, py + ph)
        x, y, w, h = left, top, right - left, bottom - top
    if w <= 0 or h <= 0:
        raise StepFailed(f"{node.getRoleName()} {node.name!r} has no area on screen")
    return x + w // 2, y + h // 2


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(node, double=False):
    x, y = centre(node)
    xdotool("mousemove", "--sync", x, y)
    time.sleep(0.05)
    if double:
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
    else:
        xdotool("click", 1)


def key(*keys):
    xdotool("key", "--clearmodifiers", *keys)


def type_text(text):
    xdotool("type", "--clearmodifiers", "--delay", 15, text)


def text_of(node):
    return node.queryText().getText(0, -1)


def focused(root):
    return next((n for n in walk(root) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def shot(name):
    """A screenshot of the display, where ImageMagick is installed."""
    path = os.path.join(SHOTS, name + ".png")
    if shutil.which("import") is None:
        return "(no screenshot: ImageMagick is not installed)"
    subprocess.run(["import", "-window", "root", path], check=False)
    return path


def dump(node, depth=0, out=None):
    lines = out if out is not None else []
    try:
        ext = extents(node)
    except NotImplementedError:
        ext = None
    lines.append("  " * depth + f"[{node.getRoleName()}] {node.name!r} {ext}"
                 + (" showing" if showing(node) else ""))
    for child in node:
        if child is not None:
            dump(child, depth + 1, lines)
    return lines
