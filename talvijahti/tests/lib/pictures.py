"""Screenshots of a window and measures on them for the end-to-end scripts (run with /usr/bin/python3).

  grab FILE X Y W H                  the screen's box at X, Y of W x H pixels
  changed A B X Y W H                pixels of the box that differ between two pictures
  brightness FILE X Y W H            mean of R+G+B over the box
  blocky FILE N                      share (0..1) of N x N blocks whose pixels are all alike
  upscaled-differs ONE BIG N X Y W H pixels of the box (in ONE's pixels) where BIG is not ONE
                                     made N times larger by repeating pixels (nearest neighbour)
"""
import sys

from PIL import Image, ImageChops, ImageGrab


def box(args):
    x, y, w, h = map(int, args)
    return (x, y, x + w, y + h)


def changed(a, b, area):
    diff = ImageChops.difference(a.convert("RGB").crop(area), b.convert("RGB").crop(area))
    return sum(1 for p in diff.getdata() if p != (0, 0, 0))


def main(argv):
    command = argv[0]
    if command == "grab":
        ImageGrab.grab(bbox=box(argv[2:6]), xdisplay=None).save(argv[1])
    elif command == "changed":
        print(changed(Image.open(argv[1]), Image.open(argv[2]), box(argv[3:7])))
    elif command == "brightness":
        pixels = list(Image.open(argv[1]).convert("RGB").crop(box(argv[2:6])).getdata())
        print(round(sum(sum(p) for p in pixels) / len(pixels)))
    elif command == "blocky":
        im = Image.open(argv[1]).convert("RGB")
        n = int(argv[2])
        px = im.load()
        w, h = im.size
        alike = total = 0
        for by in range(0, h - n + 1, n):
            for bx in range(0, w - n + 1, n):
                first = px[bx, by]
                total += 1
                if all(px[bx + i, by + j] == first for j in range(n) for i in range(n)):
                    alike += 1
        print(f"{alike / total:.4f}")
    elif command == "upscaled-differs":
        one = Image.open(argv[1]).convert("RGB")
        big = Image.open(argv[2]).convert("RGB")
        n = int(argv[3])
        area = box(argv[4:8])
        grown = one.resize((one.width * n, one.height * n), Image.NEAREST)
        print(changed(grown, big, tuple(v * n for v in area)) // (n * n))
    else:
        sys.exit(f"pictures.py: unknown command {command}")


main(sys.argv[1:])
