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
