#!/usr/bin/env python3
"""Writes the shaped seeds and the dictionaries of the fuzz targets that read JSON.

    tests/fuzz/make-json-seeds.py

Random mutation seldom builds what breaks a reply reader: a document nested a thousand
levels deep, a text of many kilobytes, a number past every integer type, a value of the
wrong kind at some level. For each JSON target this takes the target's first seed that is
JSON and writes, beside the seeds in tests/fuzz/corpus/<target>/, "shaped-*" inputs of
those kinds built from it, plus the two deep documents every reply reader must refuse
("deep-1001", "deep-100000"); and it writes tests/fuzz/dict/<target>.dict, the JSON
tokens and the member names of the target's seeds, which scripts/fuzz hands to libFuzzer.
Run again after a seed changes; the output depends only on the seeds.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
DICTS = os.path.join(HERE, "dict")

JSON_TARGETS = [
    "reply_list", "reply_record", "plans", "routes", "route_checkpoints", "checkpoints",
    "readers", "fingerprints", "rights", "audit_log", "device_records", "exception_record",
    "people", "record_forms", "login_reply", "platform_replies", "platform_users", "campus",
    "broker_message",
]

# Numbers no member type of ours holds, and some that just fit.
HUGE_NUMBERS = [
    "2147483648", "-2147483649", "4294967296", "9223372036854775808", "-9223372036854775809",
    "18446744073709551616", "123456789012345678901234567890", "1e400", "-1e400", "1e-400",
    "1.7976931348623157e309", "0.000000000000000000000000000001", "-0", "2147483647",
]

JSON_TOKENS = [
    "{", "}", "[", "]", ":", ",", "\"", "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t",
    "\\u0000", "\\u005c", "\\ud800", "\\udc00", "\\ud83d\\ude00", "true", "false", "null", "0",
    "-1", "1.5", "1e9", "1E-9", "-0.0", "2147483648", "1e400", "[]", "{}", "[[[[", "]]]]",
    "{\"\":", "\"\":", "/*", "*/", "//", "\ufeff",
]


class Raw:
    """A number written as its text, so that no float conversion changes it."""

    def __init__(self, text):
        self.text = text


def dump(value):
    if isinstance(value, Raw):
        return value.text
    if isinstance(value, bool) or value is None:
        return json.dumps(value)
    if isinstance(value, (int, float, str)):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, list):
        return "[" + ",".join(dump(v) for v in value) + "]"
    return "{" + ",".join(json.dumps(k, ensure_ascii=False) + ":" + dump(v) for k, v in value.items()) + "}"


def read_seed(path):
    raw = open(path, "rb").read()
    for encoding in ("utf-8", "gbk"):
        try:
            return json.loads(raw.decode(encoding)), encoding
        except (UnicodeDecodeError, ValueError, RecursionError):
            continue
    return None, None


def first_json_seed(target):
    folder = os.path.join(CORPUS, target)
    for name in sorted(os.listdir(folder)):
        if name.startswith(("shaped-", "deep-")):
            continue
        value, encoding = read_seed(os.path.join(folder, name))
        if isinstance(value, (dict, list)) and value:
            return value, encoding
    return None, None


def keys_of(value, found):
    if isinstance(value, dict):
        for key, member in value.items():
            found.add(key)
            keys_of(member, found)
    elif isinstance(value, list):
        for member in value:
            keys_of(member, found)


def depth_of(value):
    if isinstance(value, dict) and value:
        return 1 + max(depth_of(v) for v in value.values())
    if isinstance(value, list) and value:
        return 1 + max(depth_of(v) for v in value)
    return 0


# A value of another kind than the one given.
def other_kind(value):
    if isinstance(value, bool):
        return "true"
    if isinstance(value, (int, float)):
        return str(value)
    if isinstance(value, str):
        return [value]
    if value is None:
        return {}
    if isinstance(value, list):
        return {"0": value[0]} if value else 7
    return [value] if value else "{}"


def at_level(value, level, change):
    if level == 0:
        return change(value)
    if isinstance(value, dict):
        return {k: at_level(v, level - 1, change) for k, v in value.items()}
    if isinstance(value, list):
        return [at_level(v, level - 1, change) for v in value]
    return value


def leaves(value, change):
    if isinstance(value, dict):
        return {k: leaves(v, change) for k, v in value.items()}
    if isinstance(value, list):
        return [leaves(v, change) for v in value]
    return change(value)


def numbers(value, counter):
    if isinstance(value, dict):
        return {k: numbers(v, counter) for k, v in value.items()}
    if isinstance(value, list):
        return [numbers(v, counter) for v in value]
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        counter[0] += 1
        return Raw(HUGE_NUMBERS[counter[0] % len(HUGE_NUMBERS)])
    return value


def first_member_nested(value, levels):
    """The document with the first member of its first object nested `levels` deep."""
    nested = Raw("[" * levels + "1" + "]" * levels)
    if isinstance(value, list):
        return [first_member_nested(value[0], levels)] + value[1:] if value else value
    if isinstance(value, dict) and value:
        key = next(iter(value))
        changed = dict(value)
        changed[key] = nested
        return changed
    return value


def shaped(seed):
    """(name, text) of each shaped input built from the seed."""
    out = []
    for level in range(depth_of(seed) + 1):
        out.append(("shaped-wrong-kind-at-level-%d" % level, dump(at_level(seed, level, other_kind))))
    for kind, replacement in (("text", "1"), ("number", Raw("1")), ("bool", True), ("null", None),
                              ("array", []), ("object", {})):
        out.append(("shaped-every-leaf-a-" + kind, dump(leaves(seed, lambda v, r=replacement: r))))
    out.append(("shaped-huge-numbers", dump(numbers(seed, [0]))))
    out.append(("shaped-long-texts", dump(leaves(seed, lambda v: ("\u4e1c\u95e8" + "x" * 4094) if isinstance(v, str) else v))))
    # The first member's own level: 1 in an object, 2 in a list of objects.
    above = 2 if isinstance(seed, list) else 1
    out.append(("shaped-member-nested-to-256-levels", dump(first_member_nested(seed, 256 - above))))
    out.append(("shaped-member-nested-to-257-levels", dump(first_member_nested(seed, 257 - above))))
    out.append(("shaped-member-nested-300-deep", dump(first_member_nested(seed, 300))))
    out.append(("shaped-objects-1001-deep", "{\"a\":" * 1001 + "1" + "}" * 1001))
    return out


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def entry(data):
    """One line of a libFuzzer dictionary: the bytes quoted, anything but plain ASCII as \\xNN."""
    return '"' + "".join(chr(b) if 0x20 <= b < 0x7f and b not in (0x22, 0x5c) else "\\x%02x" % b
                         for b in data) + '"'


def dictionary(seed_keys):
    lines = ["# JSON tokens, and the member names of this target's seeds (tests/fuzz/make-json-seeds.py)."]
    lines += [entry(token.encode("utf-8")) for token in JSON_TOKENS]
    lines += [entry(('"' + key + '":').encode("utf-8")) for key in sorted(seed_keys)]
    return "\n".join(lines) + "\n"


def main():
    os.makedirs(DICTS, exist_ok=True)
    for target in JSON_TARGETS:
        folder = os.path.join(CORPUS, target)
        if not os.path.isdir(folder):
            sys.exit("no corpus folder " + folder)
        write(os.path.join(folder, "deep-1001"), b"[" * 1001 + b"]" * 1001)
        write(os.path.join(folder, "deep-100000"), b"[" * 100000 + b"]" * 100000)
        seed, encoding = first_json_seed(target)
        keys = set()
        for name in os.listdir(folder):
            value, _ = read_seed(os.path.join(folder, name))
            keys_of(value, keys)
        if seed is not None:
            for name, text in shaped(seed):
                write(os.path.join(folder, name), text.encode(encoding))
        write(os.path.join(DICTS, target + ".dict"), dictionary(keys).encode("ascii"))


if __name__ == "__main__":
    main()
