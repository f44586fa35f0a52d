#!/usr/bin/env python3
"""Compresses IN into OUT as Debian wants it: best compression, no name or time stamp inside."""
import gzip
import os
import sys

os.makedirs(os.path.dirname(os.path.abspath(sys.argv[2])), exist_ok=True)
with open(sys.argv[1], "rb") as src, open(sys.argv[2], "wb") as raw:
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
        out.write(src.read())
