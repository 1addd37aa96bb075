# The Windows-side stacks of a Wine process, read through gdb from its Unix process:
#   gdb -p UNIX_PID -batch -x pe_stacks.py
# for a program that Wine's own debugger cannot attach to (it attaches through a new thread,
# which cannot start while the process holds its loader lock: during its exit or its start).
# Each thread's stack is scanned upwards from where it entered Wine's Unix side; every word that
# points into a mapped module's image is printed with the module and the nearest symbol before
# it (x86_64-w64-mingw32-nm), so the call chain stands among stale words, newest first.
# The layout is Wine 8's for 64-bit Windows: the TEB at the base of %gs, the stack's bounds at
# TEB+8 and TEB+0x10, the frame of the thread's last system call at TEB+0x328, the Windows
# stack pointer at offset 0x88 of that frame.
import bisect
import os
import re
import subprocess

import gdb

WORDS_PER_THREAD = 2048
HITS_PER_THREAD = 60

inferior = gdb.selected_inferior()


def word(address):
    return int.from_bytes(bytes(inferior.read_memory(address, 8)), "little")


def modules():
    images = {}
    with open(f"/proc/{inferior.pid}/maps") as maps:
        for line in maps:
            parts = line.split()
            if len(parts) < 6 or not parts[5].lower().endswith((".dll", ".exe")):
                continue
            low, high = (int(x, 16) for x in parts[0].split("-"))
            image = images.setdefault(parts[5], [low, high])
            image[0], image[1] = min(image[0], low), max(image[1], high)
    return images


symbol_tables = {}


def symbols(path):
    if path not in symbol_tables:
        table = []
        try:
            header = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True).stdout
            base = int(re.search(r"ImageBase\s+([0-9a-fA-F]+)", header).group(1), 16)
            listing = subprocess.run(["x86_64-w64-mingw32-nm", "-C", "--defined-only", path], capture_output=True,
                                     text=True).stdout
            for line in listing.splitlines():
                fields = line.split(" ", 2)
                if len(fields) == 3 and fields[1] in "tT" and not fields[2].startswith(".text"):
                    table.append((int(fields[0], 16) - base, fields[2]))
        except (OSError, AttributeError, ValueError):
            pass
        table.sort()
        symbol_tables[path] = ([offset for offset, _ in table], [name for _, name in table])
    return symbol_tables[path]


def name_of(images, value):
    for path, (low, high) in images.items():
        if low <= value < high:
            offsets, names = symbols(path)
            index = bisect.bisect_right(offsets, value - low) - 1
            return "%s+%#x %s" % (os.path.basename(path), value - low, names[index] if index >= 0 else "")
    return None


images = modules()
for thread in inferior.threads():
    thread.switch()
    try:
        teb = int(gdb.parse_and_eval("$gs_base"))
        top, bottom = word(teb + 8), word(teb + 0x10)
        stack_pointer = word(word(teb + 0x328) + 0x88)
        if not bottom <= stack_pointer < top:
            stack_pointer = int(gdb.parse_and_eval("$rsp"))
        if not bottom <= stack_pointer < top:
            print("thread %d: no Windows stack found" % thread.num)
            continue
        print("thread %d (Unix side in %s):" % (thread.num, gdb.newest_frame().name() or "?"))
        hits = 0
        for address in range(stack_pointer, min(top, stack_pointer + 8 * WORDS_PER_THREAD), 8):
            name = name_of(images, word(address))
            if name:
                print("  %#x  %s" % (address, name))
                hits += 1
                if hits == HITS_PER_THREAD:
                    break
    except gdb.error as error:
        print("thread %d: %s" % (thread.num, error))
