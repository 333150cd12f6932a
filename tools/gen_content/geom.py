"""Small 3D helpers in the engine's conventions.

y up, +z forward, +x right, left-handed. Euler angles in degrees are applied z, then x, then
y, so a rotation is Ry * Rx * Rz on column vectors. Negative x pitches the nose up.
"""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def length(a):
    return math.sqrt(dot(a, a))


def norm(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-9 else (0.0, 0.0, 0.0)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


def _rx(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1, 0, 0), (0, c, -s), (0, s, c))


def _ry(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def _rz(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0), (s, c, 0), (0, 0, 1))


def matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def euler(e):
    """Rotation matrix of Euler degrees (x, y, z)."""
    return matmul(_ry(e[1]), matmul(_rx(e[0]), _rz(e[2])))


def rotate(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def transpose(m):
    return tuple(tuple(m[j][i] for j in range(3)) for i in range(3))


def to_euler(m):
    """Euler degrees (x, y, z) of a rotation matrix, the inverse of euler()."""
    sx = max(-1.0, min(1.0, -m[1][2]))
    x = math.degrees(math.asin(sx))
    if abs(sx) < 0.99999:
        y = math.degrees(math.atan2(m[0][2], m[2][2]))
        z = math.degrees(math.atan2(m[1][0], m[1][1]))
    else:
        y = math.degrees(math.atan2(-m[2][0], m[0][0]))
        z = 0.0
    return (x, y, z)


def aim_y(direction):
    """Euler angles that turn the local +y axis onto a direction (no roll about it)."""
    d = norm(direction)
    pitch = math.degrees(math.acos(max(-1.0, min(1.0, d[1]))))
    yaw = math.degrees(math.atan2(d[0], d[2])) if abs(d[0]) + abs(d[2]) > 1e-9 else 0.0
    return (pitch, yaw, 0.0)


def aim_z_pitch(direction):
    """Euler x angle that turns local +z onto a direction in the y-z plane."""
    dy, dz = direction[1], direction[2]
    if dz < 0:
        dy, dz = -dy, -dz
    return -math.degrees(math.atan2(dy, dz))


def two_bone(root, upper, lower, target, hint):
    """Middle joint of a two-bone chain reaching target, bent towards hint (the IK's rule)."""
    to = sub(target, root)
    dist = length(to)
    direction = norm(to)
    dist = max(abs(upper - lower), min(upper + lower, dist))
    bend = sub(hint, mul(direction, dot(hint, direction)))
    bend = norm(bend)
    cos_a = (upper * upper + dist * dist - lower * lower) / (2 * upper * dist)
    cos_a = max(-1.0, min(1.0, cos_a))
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    mid = add(add(root, mul(direction, upper * cos_a)), mul(bend, upper * sin_a))
    end = add(root, mul(direction, dist))
    return mid, end


def r(v, nd=4):
    """Rounds a number or vector for stable, compact output."""
    if isinstance(v, (tuple, list)):
        return [r(x, nd) for x in v]
    out = round(float(v), nd)
    return 0.0 if out == 0 else out
