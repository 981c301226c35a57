"""Results kept under the hash of their inputs, shared by every checkout of this user."""

import hashlib
import json
import os
import threading
from pathlib import Path


def digest(*parts):
    hasher = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        hasher.update(len(data).to_bytes(8, "little") + data)
    return hasher.hexdigest()[:32]


def write_atomically(path, data):
    """Readers, in this process or another, see the whole file or none of it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    draft = path.with_name(f".{path.name}.{os.getpid()}.{threading.get_ident()}")
    draft.write_bytes(data)
    draft.replace(path)


class Cache:
    def __init__(self):
        self.root = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "zorvek" / "pack"

    def path(self, key):
        return self.root / key[:2] / key

    def has(self, key):
        return os.path.exists(f"{self.root}/{key[:2]}/{key}")

    def read(self, key):
        return self.path(key).read_bytes()

    def write(self, key, data):
        write_atomically(self.path(key), data)

    def keep(self, data):
        """Stores bytes under their own hash, which it returns."""
        key = digest(data)
        if not self.has(key):
            self.write(key, data)
        return key

    def read_json(self, key):
        return json.loads(self.read(key)) if self.has(key) else None

    def write_json(self, key, value):
        self.write(key, json.dumps(value).encode())
