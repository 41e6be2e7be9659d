#pragma once
// The process-wide point tolerance: two points are close when each of their coordinates differ
// by at most PVX::epsilon. It is 1.0 until the hidden-line engine's set-up makes it 2.0 (0.02 mm).

struct PVX {
    static constexpr double kEpsilonInitial = 1.0;

    static double epsilon;

    // Stores the larger of t and 0.
    static void InitEpsilon(double t);
    static double GetEpsilon() { return epsilon; }
    // Back to the value before any set-up (for tests).
    static void ResetEpsilon() { epsilon = kEpsilonInitial; }
};
