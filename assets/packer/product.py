"""Writes the share folder: builtin.zip, and content/ with the database, bundles, manifest and pages."""

import io
import json
import zipfile
import zlib

from . import PackError, master, sources
from .cache import Cache, digest, write_atomically
from .output import BUILTIN

# The client reads a checksum as a single-precision number, which holds 24 bits exactly.
CHECKSUM_MASK = 0xFFFFFF


def _sort_into_bundles(found):
    bundles = {name: {} for name in (BUILTIN, *sources.BUNDLES)}
    registries, origins = {}, {}
    for origin, entries in found.items():
        for entry in entries:
            place = (entry.bundle, entry.file)
            if place in origins:
                raise PackError(f"{origin}: {entry.file} of bundle {entry.bundle} is also made by {origins[place]}")
            origins[place] = origin
            bundles.setdefault(entry.bundle, {})[entry.file] = entry.key
            for registry in entry.registries:
                registries.setdefault(registry, []).append(entry.file.rpartition(".")[0])
    return bundles, registries


def _archive(files, cache):
    data = io.BytesIO()
    # Stored, not deflated: nearly all bytes are pictures and sound, and the client opens them faster.
    with zipfile.ZipFile(data, "w") as archive:
        for file, key in sorted(files.items()):
            archive.writestr(zipfile.ZipInfo(file), cache.read(key))
    return data.getvalue()


def _json(value):
    return json.dumps(value, indent=1).encode()


class _Folder:
    """Leaves alone every file that already holds what it should."""

    def __init__(self, root, intact):
        self.keys = {}
        self._root = root
        self._intact = intact

    def make(self, name, key, produce):
        path = self._root / name
        if self._intact.get(str(path)) != key:
            write_atomically(path, produce())
        self.keys[str(path)] = key
        return path

    def put(self, name, data):
        self.make(name, digest(data), lambda: data)

    def put_archive(self, name, files, cache):
        return self.make(name, digest(sorted(files.items())), lambda: _archive(files, cache))

    def remove_leftovers(self):
        for path in list((self._root / "content").rglob("*")):
            if path.is_file() and str(path) not in self.keys:
                path.unlink()


def pack(root, out, intact):
    """Returns a key for each file written; passed back as `intact`, it spares the unchanged ones."""
    cache = Cache()
    image = master.build(root, cache)
    bundles, registries = _sort_into_bundles(sources.collect(root, cache, image))
    builtin = bundles.pop(BUILTIN)
    builtin["registries.json"] = cache.keep(_json(registries))
    builtin["asset_bundle_list.json"] = cache.keep(_json([{"name": name} for name in sorted(bundles)]))

    folder = _Folder(out, intact)
    folder.put_archive("builtin.zip", builtin, cache)
    folder.put("content/DB.sqlite", image)
    manifest = []
    for name, files in sorted(bundles.items()):
        data = folder.put_archive(f"content/bundles/{name}", files, cache).read_bytes()
        manifest.append({"name": name, "crc": zlib.crc32(data) & CHECKSUM_MASK, "size": len(data)})
    folder.put("content/bundles/asset_bundle_list.json", _json(manifest))
    for page in sorted((root / "pages").rglob("[!.]*.*")):
        folder.put(f"content/{page.relative_to(root)}", page.read_bytes())
    folder.remove_leftovers()
    return folder.keys
