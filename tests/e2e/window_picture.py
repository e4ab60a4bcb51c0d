#!/usr/bin/python3
"""Prints a checksum of the pixels of an X window ("root" for the whole screen) on $DISPLAY, or of a
rectangle of it given as x y width height in the window's pixels."""
import ctypes
import hashlib
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
window = x11.XDefaultRootWindow(display) if sys.argv[1] == "root" else int(sys.argv[1], 0)
root = ctypes.c_ulong()
gx, gy = ctypes.c_int(), ctypes.c_int()
width, height, border, depth = (ctypes.c_uint() for _ in range(4))
if not x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(gx), ctypes.byref(gy),
                        ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                        ctypes.byref(depth)):
    sys.exit("no window %s" % sys.argv[1])
ZPixmap = 2
left, top = 0, 0
if len(sys.argv) == 6:
    left, top, width.value, height.value = (int(a) for a in sys.argv[2:6])
image = x11.XGetImage(display, window, left, top, width.value, height.value, 0xFFFFFFFF, ZPixmap)
if not image:
    sys.exit("window %s cannot be read" % sys.argv[1])
size = image.contents.bytes_per_line * image.contents.height
print(hashlib.md5(ctypes.string_at(image.contents.data, size)).hexdigest(), width.value, height.value)
