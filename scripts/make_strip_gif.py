#!/usr/bin/env python3
"""Writes the start screen's animated strip: a GIF89a of 451 x 10 pixels,
9 frames of 50 ms, looping forever. Needs nothing beyond Python itself.

    python3 scripts/make_strip_gif.py resources/pictures/striscia.gif
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES, DELAY_CS = 451, 10, 9, 5

# Navy to teal, then the gold of the highlight.
PALETTE = [
    (0x1D, 0x35, 0x57), (0x22, 0x4A, 0x6E), (0x26, 0x5F, 0x78), (0x2A, 0x74, 0x83),
    (0x2A, 0x9D, 0x8F), (0x8F, 0xC9, 0xB0), (0xE9, 0xC4, 0x6A), (0xFF, 0xFF, 0xFF),
]


def frame_pixels(frame):
    """A band of light that travels along the strip, one ninth per frame."""
    centre = (frame + 0.5) * WIDTH / FRAMES
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            distance = abs(x - centre)
            if distance < 6:
                colour = 7 if 2 <= y <= 7 else 6
            elif distance < 20:
                colour = 5
            elif distance < 40:
                colour = 4
            else:
                colour = (x * 4 // WIDTH)
            row.append(colour)
        rows.append(row)
    return [p for row in rows for p in row]


def lzw(pixels, min_code_size):
    """GIF's variable-length LZW, restarting the table whenever it fills."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    codes, bits, nbits = [], 0, 0
    out = bytearray()

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def reset():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, size = reset()
    emit(clear, size)
    current = (pixels[0],)
    for pixel in pixels[1:]:
        candidate = current + (pixel,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current], size)
        if next_code == 4096:
            emit(clear, size)
            table, next_code, size = reset()
        else:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        current = (pixel,)
    emit(table[current], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    blocks = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    return bytes(blocks) + b"\x00"


def gif():
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF2, 0, 0)  # global table of 8 colours
    for colour in PALETTE:
        data += bytes(colour)
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\x00"  # loop forever
    for frame in range(FRAMES):
        data += b"\x21\xF9\x04\x04" + struct.pack("<H", DELAY_CS) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        data += b"\x03" + sub_blocks(lzw(frame_pixels(frame), 3))
    data += b"\x3B"
    return bytes(data)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as target:
        target.write(gif())
