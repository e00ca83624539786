"""Our own background generators. Each takes a size, a seeded random generator and its named
parameters, and returns an RGB image; the same parameters always give the same picture."""
