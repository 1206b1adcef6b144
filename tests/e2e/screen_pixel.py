#!/usr/bin/python3
"""The colours of the screen: screen_pixel.py X Y prints one pixel as "R G B";
screen_pixel.py X Y W H prints the rectangle's pixels as Base64 of RGBA rows."""
import base64
import sys

from Xlib import X, display

d = display.Display()
x, y = int(sys.argv[1]), int(sys.argv[2])
w, h = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (1, 1)
data = d.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
if len(sys.argv) > 4:
    # The 32-bit picture is BGRX, row after row.
    rgba = bytearray(len(data))
    rgba[0::4], rgba[1::4], rgba[2::4] = data[2::4], data[1::4], data[0::4]
    rgba[3::4] = b'\xff' * (len(data) // 4)
    print(base64.b64encode(bytes(rgba)).decode())
else:
    b, g, r = data[0], data[1], data[2]
    print(r, g, b)
