"""The `out` that art and sound modules write to."""

import functools
import io
import json
import os
import shutil
import subprocess
import wave
from array import array
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor

from . import PackError, master
from .cache import digest

BUILTIN = "builtin"

# `key` finds the bytes in the cache.
Entry = namedtuple("Entry", "bundle file key registries")


@functools.cache
def renderer():
    """The SVG renderer's path, and a stamp that changes when it is upgraded."""
    path = shutil.which("rsvg-convert")
    if not path:
        raise PackError("rsvg-convert is not installed; run scripts/setup")
    status = os.stat(path)
    return path, (status.st_size, status.st_mtime_ns)


class Output:
    def __init__(self, origin, cache, database=None):
        self.entries = []
        self.queries = []
        self._origin = origin
        self._cache = cache
        self._database = database
        self._unrendered = {}

    def rows(self, sql, *parameters):
        """Master rows as dictionaries. The module runs again when the result changes."""
        if [sql, *parameters] not in self.queries:
            self.queries.append([sql, *parameters])
        return master.query(self._database, sql, *parameters)

    def picture(self, name, svg, bundle=BUILTIN, pivot=None, border=None, pixels_per_unit=None, registry=()):
        """Renders at the SVG's own size. `border` is left, bottom, right, top in pixels."""
        key = digest(renderer()[1], svg.encode())
        if not self._cache.has(key):
            self._unrendered[key] = (name, svg)
        self._add(f"{name}.png", key, bundle, registry)
        settings = {"pivot": pivot, "pixelsPerUnit": pixels_per_unit, "border": border}
        settings = {setting: value for setting, value in settings.items() if value is not None}
        if settings:
            self.json(name, settings, bundle, ext="sprite")

    def skeleton(self, name, skeleton, bundle=BUILTIN, registry=()):
        self.json(name, skeleton, bundle, "skel", registry)

    def animation(self, name, animation, bundle=BUILTIN, registry=()):
        self.json(name, animation, bundle, "anim", registry)

    def layout(self, name, xml, bundle=BUILTIN, registry=()):
        self.text(name, xml, bundle, "xml", registry)

    def json(self, name, value, bundle=BUILTIN, ext="json", registry=()):
        self.text(name, json.dumps(value, ensure_ascii=False, separators=(",", ":")), bundle, ext, registry)

    def text(self, name, text, bundle=BUILTIN, ext="txt", registry=()):
        self.file(f"{name}.{ext}", text.encode(), bundle, registry)

    def sound(self, name, samples, bundle=BUILTIN, rate=22050, registry=()):
        """Mono samples from -1 to 1."""
        frames = array("h", (round(max(-1.0, min(1.0, sample)) * 32767) for sample in samples))
        data = io.BytesIO()
        with wave.open(data, "wb") as clip:
            clip.setparams((1, 2, rate, len(frames), "NONE", ""))
            clip.writeframes(frames.tobytes())
        self.file(f"{name}.wav", data.getvalue(), bundle, registry)

    def file(self, file, data, bundle=BUILTIN, registry=()):
        self._add(file, self._cache.keep(data), bundle, registry)

    def finish(self):
        with ThreadPoolExecutor(min(4, os.cpu_count())) as pool:
            list(pool.map(self._render, self._unrendered))
        return self.entries

    def _add(self, file, key, bundle, registry):
        self.entries.append(Entry(bundle.lower(), file, key, [registry] if isinstance(registry, str) else [*registry]))

    def _render(self, key):
        name, svg = self._unrendered[key]
        result = subprocess.run([renderer()[0]], input=svg.encode(), capture_output=True)
        if result.returncode:
            raise PackError(f"{self._origin}: picture {name}: {result.stderr.decode().strip()}")
        self._cache.write(key, result.stdout)
