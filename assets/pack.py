#!/usr/bin/env python3
"""Packs assets/ into builtin.zip and the content folder that zorvek-server serves. See docs/assets.md."""

import argparse
import fcntl
import json
import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent


def survey(*folders):
    """Size and modification time of every file below the folders."""
    found = {}
    for folder in folders:
        for parent, children, names in os.walk(folder):
            children[:] = [child for child in children if child != "__pycache__"]
            for name in names:
                if not name.startswith("."):
                    path = os.path.join(parent, name)
                    status = os.stat(path)
                    found[path] = [status.st_size, status.st_mtime_ns]
    return found


def read_state(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError):
        return {}


def pack_if_changed(source, out):
    state_path = out / ".pack-state"
    before = read_state(state_path)
    inputs = survey(source, HERE / "packer")
    outputs = survey(out)
    if before.get("inputs") == inputs and before.get("outputs") == outputs:
        return 0

    # Imported late, since most runs end above.
    from packer import PackError
    from packer.product import pack

    intact = {path: key for path, key in before.get("keys", {}).items()
              if outputs.get(path) == before["outputs"].get(path)}
    try:
        keys = pack(source, out, intact)
    except PackError as error:
        print(f"pack: error: {error}", file=sys.stderr)
        return 1
    state_path.write_text(json.dumps({"inputs": inputs, "outputs": survey(out), "keys": keys}))
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the share folder to fill")
    parser.add_argument("--source", type=Path, default=HERE, help="the asset tree (default: this one)")
    arguments = parser.parse_args()
    arguments.out.mkdir(parents=True, exist_ok=True)
    with open(arguments.out / ".pack-lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return pack_if_changed(arguments.source.resolve(), arguments.out.resolve())


if __name__ == "__main__":
    sys.exit(main())
