#!/usr/bin/env python3
"""The polynomial of the saturation term (plugin/Saturation.h).

e^r - 1 = r + r^2/2 + r^3 P(r) on |r| <= ln2 / 2, with P of degree 9 chosen by the Remez exchange
so that the relative error of the whole is smallest. Prints P's coefficients rounded to double,
as the header writes them, and the largest relative error of the rounded polynomial.

Needs mpmath (Debian: python3-mpmath). Run: python3 tools/saturation/minimax.py
"""
import mpmath as mp

mp.mp.dps = 60
DEGREE = 9
# A little past ln2 / 2: the rounding of t / ln2 may leave r just outside.
HALF_WIDTH = mp.log(2) / 2 * mp.mpf("1.0005")
GRID = 4000


def target(r):
    """P as it would have to be: (e^r - 1 - r - r^2/2) / r^3."""
    if abs(r) < mp.mpf("1e-20"):
        return mp.mpf(1) / 6 + r / 24
    return (mp.expm1(r) - r - r * r / 2) / r**3


def weight(r):
    """The error of P counts r^3 / (e^r - 1) times in the relative error of e^r - 1."""
    return mp.mpf(0) if r == 0 else r**3 / mp.expm1(r)


def weighted_error(coefficients, r):
    return weight(r) * (target(r) - mp.polyval(coefficients[::-1], r))


def remez():
    n = DEGREE + 2
    # A start off the Chebyshev points, so that no reference point sits at 0 where the weight is 0.
    points = [HALF_WIDTH * mp.cos(mp.pi * (n - 1 - i + mp.mpf("0.3")) / (n - mp.mpf("0.4")))
              for i in range(n)]
    grid = [-HALF_WIDTH + 2 * HALF_WIDTH * k / GRID for k in range(GRID + 1)]
    for _ in range(30):
        a = mp.matrix(n, n)
        b = mp.matrix(n, 1)
        for i, x in enumerate(points):
            for j in range(DEGREE + 1):
                a[i, j] = weight(x) * x**j
            a[i, DEGREE + 1] = (-1) ** i
            b[i] = weight(x) * target(x)
        solution = mp.lu_solve(a, b)
        coefficients = [solution[j] for j in range(DEGREE + 1)]
        level = abs(solution[DEGREE + 1])
        errors = [weighted_error(coefficients, x) for x in grid]
        # The local extremes of the error, alternating in sign, the largest kept.
        extremes = []
        for k, e in enumerate(errors):
            if (k == 0 or abs(e) >= abs(errors[k - 1])) and (k == GRID or abs(e) >= abs(errors[k + 1])):
                if extremes and mp.sign(extremes[-1][1]) == mp.sign(e):
                    if abs(e) > abs(extremes[-1][1]):
                        extremes[-1] = (grid[k], e)
                else:
                    extremes.append((grid[k], e))
        while len(extremes) > n:
            extremes.pop(0 if abs(extremes[0][1]) < abs(extremes[-1][1]) else -1)
        points = [x for x, _ in extremes]
        largest = max(abs(e) for e in errors)
        if abs(largest - level) / level < mp.mpf("1e-6"):
            break
    return coefficients, level


def main():
    coefficients, level = remez()
    rounded = [float(c) for c in coefficients]
    worst = mp.mpf(0)
    for k in range(20001):
        r = -HALF_WIDTH + 2 * HALF_WIDTH * k / 20000
        if r != 0:
            approx = r + r * r / 2 + r**3 * mp.polyval([mp.mpf(c) for c in rounded[::-1]], r)
            worst = max(worst, abs(approx / mp.expm1(r) - 1))
    print("minimax relative error 2^%s, with double coefficients 2^%s"
          % (mp.nstr(mp.log(level, 2), 4), mp.nstr(mp.log(worst, 2), 4)))
    print(", ".join(c.hex() for c in rounded))


if __name__ == "__main__":
    main()
