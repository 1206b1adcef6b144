#!/usr/bin/python3
"""Prints the colour of one pixel of the screen as "R G B": screen_pixel.py X Y."""
import sys

from Xlib import X, display

d = display.Display()
x, y = int(sys.argv[1]), int(sys.argv[2])
image = d.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
b, g, r = image.data[0], image.data[1], image.data[2]
print(r, g, b)
