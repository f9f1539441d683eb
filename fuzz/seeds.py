#!/usr/bin/env python3
"""Seeds a fuzz corpus folder with the files the game ships, each at most MAX bytes.

A file that fits is copied. A bigger one would reach the fuzzer cut off at MAX bytes (broken
JSON, a half line), so it is split into pieces that fit and still read as the same kind of file:
a JSON document keeps its other members and takes a share of the items of its largest list or
object each time (items too big for any piece are left out); a text file is cut between lines,
each piece starting with the file's first line (a table's header). A piece that cannot be made
small enough is left out.
    seeds.py MAX DIR FILE...
"""
import json
import os
import shutil
import sys


def compact(doc):
    return json.dumps(doc, ensure_ascii=False, separators=(",", ":")).encode("utf-8")


def json_pieces(doc, limit):
    """Documents like `doc`, each at most `limit` bytes, sharing out its largest member."""
    if isinstance(doc, list):
        container, put = doc, (lambda items: items)
    elif isinstance(doc, dict):
        members = [k for k, v in doc.items() if isinstance(v, (list, dict)) and v]
        if not members:
            return []
        key = max(members, key=lambda k: len(compact(doc[k])))
        value = doc[key]

        def put(items, key=key, value=value):
            out = dict(doc)
            out[key] = items if isinstance(value, list) else dict(items)
            return out

        container = value
    else:
        return []
    items = list(container.items()) if isinstance(container, dict) else list(container)
    # A piece's size: the document without the items, and each item with its comma.
    base = len(compact(put([])))

    def size(item):
        return len(compact(put([item]))) - base + 1

    pieces, chunk, used = [], [], base
    for item in items:
        n = size(item)
        if base + n > limit:
            # An item too big on its own: its own pieces, when it can be split in turn.
            inner = item[1] if isinstance(container, dict) else item
            for part in json_pieces(inner, limit - base - 16):
                candidate = put([(item[0], part)] if isinstance(container, dict) else [part])
                if len(compact(candidate)) <= limit:
                    pieces.append(candidate)
            continue
        if chunk and used + n > limit:
            pieces.append(put(chunk))
            chunk, used = [], base
        chunk.append(item)
        used += n
    if chunk:
        pieces.append(put(chunk))
    return [p for p in pieces if len(compact(p)) <= limit]


def text_pieces(data, limit):
    lines = data.splitlines(keepends=True)
    if not lines:
        return []
    head, pieces, chunk = lines[0], [], b""
    for line in lines[1:]:
        if len(head) + len(line) > limit:
            continue
        if chunk and len(head) + len(chunk) + len(line) > limit:
            pieces.append(head + chunk)
            chunk = b""
        chunk += line
    if chunk:
        pieces.append(head + chunk)
    return pieces


def main():
    limit, folder, files = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    os.makedirs(folder, exist_ok=True)
    for path in files:
        if not os.path.isfile(path):
            continue
        name = os.path.basename(path)
        with open(path, "rb") as f:
            data = f.read()
        if len(data) <= limit:
            target = os.path.join(folder, name)
            if not os.path.exists(target):
                shutil.copyfile(path, target)
            continue
        try:
            pieces = [compact(d) for d in json_pieces(json.loads(data), limit)]
        except (ValueError, UnicodeDecodeError):
            pieces = text_pieces(data, limit)
        for n, piece in enumerate(pieces):
            target = os.path.join(folder, "%s.part%d" % (name, n))
            if not os.path.exists(target):
                with open(target, "wb") as f:
                    f.write(piece)


if __name__ == "__main__":
    main()
