"""The Python files of an asset tree: loading them, and knowing when they have changed."""

import functools
import importlib
import re
import sys
import traceback
from contextlib import contextmanager
from pathlib import Path

from . import PackError
from .cache import digest

IMPORT = re.compile(r"^[ \t]*(?:from[ \t]+([\w.]+)[ \t]+)?import[ \t]+(\([^)]*\)|.*)", re.MULTILINE)


@functools.cache
def _text(path):
    return path.read_text(encoding="utf-8")


@functools.cache
def _imported_files(root, path):
    found = []
    for package, names in IMPORT.findall(_text(path)):
        dots = len(package) - len(package.lstrip("."))
        for base in [path.parents[dots - 1]] if dots else [root, path.parent]:
            base = base.joinpath(*package.lstrip(".").split("."))
            found += [base] + [base.joinpath(*name.split(".")) for name in re.findall(r"[\w.]+", names)]
    files = [file for stem in found for file in (Path(f"{stem}.py"), stem / "__init__.py")]
    return [file for file in files if file.is_file()]


@functools.cache
def packer_digest():
    return digest(*(_text(path) for path in sorted(Path(__file__).parent.glob("*.py"))))


def source_digest(root, path):
    """Covers the script, everything of the tree that it imports, and the packer itself."""
    seen, waiting = set(), [path]
    while waiting:
        file = waiting.pop()
        if file not in seen:
            seen.add(file)
            waiting += _imported_files(root, file)
    sources = [(str(file.relative_to(root)), _text(file)) for file in sorted(seen)]
    return digest(packer_digest(), str(path.relative_to(root)), sources)


def defines(path, function):
    return re.search(rf"^def {function}\(", _text(path), re.MULTILINE) is not None


@contextmanager
def running(root, path):
    """Gives the script as a module; whatever fails meanwhile is reported against it."""
    folders = [str(root), str(path.parent)]
    sys.path += folders
    try:
        yield importlib.import_module(".".join(path.relative_to(root).with_suffix("").parts))
    except PackError:
        raise
    except Exception:
        raise PackError(f"{path}:\n{traceback.format_exc()}") from None
    finally:
        del sys.path[-len(folders):]
