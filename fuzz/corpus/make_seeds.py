#!/usr/bin/env python3
# Writes the small seed inputs for the fuzz targets; see each target's
# header comment for the layout. Run from this folder.
import os, struct

def put(target, name, data):
    os.makedirs(target, exist_ok=True)
    open(os.path.join(target, name), 'wb').write(data)

def stream(chunks, fault, ops, data):
    return bytes([len(chunks) | fault << 4, len(ops)]) + bytes(chunks) + bytes(ops) + data

put('StreamFuzzer', 'line-ends', stream([0], 0, [], b'a\rb\nc\r\nd\n\re'))
put('StreamFuzzer', 'long-line', stream([254, 1], 0, [1, 1, 2, 0], b'Q' * 300 + b'\r\nabc'))
put('StreamFuzzer', 'ctrl-z', stream([2], 0, [0, 1, 2], b'AB\x1aCD\r\n'))
put('StreamFuzzer', 'cr-at-refill', stream([3, 255], 1, [1, 2], b'abc\r\ndef\r'))
put('StreamFuzzer', 'broken-pipe', stream([], 14, [], b'xyz\n'))

def pattern(mode, tip, text):
    return bytes([mode, len(tip)]) + tip + text

put('PatternFuzzer', 'attack', pattern(0, b'attack', b'XBOOBQZRWEEWPTUVSLLSK'))
put('PatternFuzzer', 'folded', pattern(1, b'abcabcab', bytes(range(60))))
put('PatternFuzzer', 'planted-long', pattern(2, bytes(range(200)) + b'\x00' * 10, b'\x07' + b'k' * 20))
put('PatternFuzzer', 'empty-tip', pattern(0, b'', b'ABBA'))

def dialogue(flags, input, file, chunks=(), fail_read=0, fault=0, fail_write=0, open_code=0):
    head = bytes([flags, fail_read, fault, fail_write, open_code, len(chunks)]) + bytes(chunks)
    return head + struct.pack('<H', len(input)) + input + file

cipher = b'XBOOB QZRWE EWPTU VSLLS K\r\n'
put('DialogueFuzzer', 'attack', dialogue(2, b'c.txt\r\nattack\r\n\r\n', cipher))
put('DialogueFuzzer', 'attack-terminal', dialogue(3, b'c.txt\nattack\n\n', cipher, chunks=(0, 3)))
put('DialogueFuzzer', 'open-fails', dialogue(0, b'sub\\missing\x00.txt\r\n\r\n', b''))
put('DialogueFuzzer', 'quit', dialogue(2, b'-1\r\n', b''))
put('DialogueFuzzer', 'from-input', dialogue(2, b'\r\nabba\r\n\r\n' + b'Q' * 246 + b'ABBAXYYX\r\n', b''))
put('DialogueFuzzer', 'read-fails', dialogue(6, b'c.txt\r\nab\r\n\r\n', cipher, fail_read=1, fault=0))
put('DialogueFuzzer', 'write-fails', dialogue(10, b'c.txt\r\na\r\n\r\n', b'ABCDEFGHIJ' * 30, fail_write=0))

# Command line: each argument is four bytes (kind, three choices); see the
# target's MakeItem for the kinds.
def cmdline(items, input=b'', tips=b'', text=b'', flags=0, fail_write=0, chunks=()):
    head = bytes([len(items), flags, fail_write, len(chunks)]) + bytes(chunks)
    body = b''.join(bytes(item) for item in items)
    return head + body + struct.pack('<H', len(input)) + input + struct.pack('<H', len(tips)) + tips + text

def tip(index): return (29, 0, index, 0)  # positional tip from the fixed list
def name(index): return (29, 1, index, 0)  # positional file name from the fixed list
ATTACK, ABBA, AB = 0, 1, 4
TEXT, STDIN, TIPS, MISSING, DIR, BAD, LATIN1 = 0, 1, 2, 3, 4, 6, 7
JSON, IGNORE, COUNT, QUIET, KEY, WITH_NAME = (12, 0, 0, 0), (0, 0, 0, 0), (2, 0, 0, 0), (4, 0, 0, 0), (10, 0, 0, 0), (6, 0, 0, 0)

put('CommandLineFuzzer', 'plain', cmdline([tip(ATTACK), name(TEXT)], text=cipher))
put('CommandLineFuzzer', 'json-folded', cmdline([JSON, IGNORE, tip(ABBA), name(LATIN1)], text=b'XYYX abba AB\xe9\xe9A q\\\\q'))
put('CommandLineFuzzer', 'counts', cmdline([COUNT, (19, 0, ABBA, 0), name(TEXT), name(STDIN), name(MISSING), name(DIR)],
                                            input=b'ABBA OTTO', text=b'ABBA\x1aABBA'))
put('CommandLineFuzzer', 'tip-file', cmdline([(23, TIPS, 0, 0), KEY, WITH_NAME, name(TEXT), name(BAD)],
                                              tips=b'attack\nAB\n\n12\r\n', text=cipher * 3, chunks=(5, 0, 17)))
put('CommandLineFuzzer', 'quiet', cmdline([QUIET, tip(AB), name(MISSING), name(TEXT)], text=b'QR'))
put('CommandLineFuzzer', 'limits', cmdline([(14, 0, 9, 3), (17, 0, 9, 48), (19, 0, AB, 0), (19, 0, ATTACK, 0), JSON],
                                            input=b'XBOOBQZRWEEWPTU' * 40, chunks=(30,)))
put('CommandLineFuzzer', 'help', cmdline([(25, 0, 0, 0)]))
put('CommandLineFuzzer', 'bad-value', cmdline([(17, 0, 6, 0), tip(AB)], flags=2))
put('CommandLineFuzzer', 'write-fails', cmdline([tip(AB), name(TEXT)], text=b'ABCDEFGH' * 900, flags=1))
put('CommandLineFuzzer', 'max-zero', cmdline([(14, 0, 6, 0), COUNT, tip(AB), name(TEXT), name(BAD), name(STDIN), name(STDIN)],
                                              input=b'ABAB', text=b'CDCD'))
