"""Writes every generated file below the resources folder given as argument."""
import sys
from pathlib import Path

from . import pointers


def write(root, name, data):
    path = root / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main(resources):
    root = Path(resources)
    forward, backward = pointers.spin_cursors()
    write(root, "cursors/spin_forward.cur", forward)
    write(root, "cursors/spin_backward.cur", backward)
    write(root, "icons/quorvane.ico", pointers.program_icon())


if __name__ == "__main__":
    main(sys.argv[1])
