#!/usr/bin/env python3
"""Checks that no include reaches from a lower room to a higher one.

The rooms are the wordloom_room(...) calls of the CMake files: each names a target, its folder
and the rooms it stands on. A header of another room may be included only when that room lies
below (the rooms stood on, and theirs in turn). Also reported: a cycle among the rooms, a room
standing on a target that is no room, and a class left in a folder that holds rooms (it would
not be built: sources are collected per room folder).

    tools/check_rooms.py [SOURCE_ROOT]        exit 0 when the house is in order, 1 otherwise
"""
import os
import re
import sys

CMAKE_FILES = ["common/CMakeLists.txt", "spinner/CMakeLists.txt"]
ROOM_PARENTS = ["common", "spinner/logic"]
SOURCE_ENDINGS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ROOM_CALL = re.compile(r"wordloom_room\(([^)]*)\)", re.S)
SET_CALL = re.compile(r"^\s*set\((\w+)\s+([^\s)]+)\)", re.M)


def read_rooms(root):
    """Room target -> (folder, list of targets it stands on)."""
    rooms = {}
    for name in CMAKE_FILES:
        path = os.path.join(root, name)
        text = open(path, encoding="utf-8").read()
        text = re.sub(r"#[^\n]*", "", text)
        variables = {"CMAKE_CURRENT_SOURCE_DIR": os.path.dirname(path)}

        def expand(word):
            return re.sub(r"\$\{(\w+)\}", lambda m: variables.get(m.group(1), m.group(0)), word)

        for m in SET_CALL.finditer(text):
            variables[m.group(1)] = expand(m.group(2))
        for m in ROOM_CALL.finditer(text):
            words = m.group(1).split()
            target, folder = words[0], os.path.normpath(expand(words[1]))
            stands_on, section = [], None
            for word in words[2:]:
                if word in ("STANDS_ON", "USES", "PRIVATE"):
                    section = word
                elif section == "STANDS_ON":
                    stands_on.append(word)
            rooms[target] = (folder, stands_on)
    return rooms


def below(rooms, target, seen=None):
    """Every room target lies on, directly or through others."""
    seen = set() if seen is None else seen
    for lower in rooms[target][1]:
        if lower in rooms and lower not in seen:
            seen.add(lower)
            below(rooms, lower, seen)
    return seen


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    rooms = read_rooms(root)
    faults = []

    room_of_header = {}
    for target, (folder, stands_on) in rooms.items():
        if not os.path.isdir(folder):
            faults.append(f"{target}: folder {os.path.relpath(folder, root)} does not exist")
            continue
        for lower in stands_on:
            if lower not in rooms:
                faults.append(f"{target} stands on {lower}, which is no room")
        if target in below(rooms, target):
            faults.append(f"{target} stands on itself through other rooms")
        for name in os.listdir(folder):
            if name.endswith(".h"):
                room_of_header[name] = target

    for parent in ROOM_PARENTS:
        for name in sorted(os.listdir(os.path.join(root, parent))):
            if name.endswith(SOURCE_ENDINGS):
                faults.append(f"{parent}/{name} is in no room: move it into the room of its concern")

    for target, (folder, _) in sorted(rooms.items()):
        if not os.path.isdir(folder):
            continue
        allowed = below(rooms, target) | {target}
        for name in sorted(os.listdir(folder)):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            for include in INCLUDE.findall(text):
                owner = room_of_header.get(os.path.basename(include))
                if owner and owner not in allowed:
                    faults.append(f"{os.path.relpath(os.path.join(folder, name), root)} includes "
                                  f"{include} of {owner}, which {target} does not stand on")

    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(rooms)} rooms, no include reaches up")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
