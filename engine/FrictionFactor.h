#pragma once
// The Darcy friction factor of a full pipe, searched by stepping on the Colebrook-White equation
// 1/√λ = -2 lg(2.51/(Re √λ) + ε/(3.71 d)). The Darcy-Weisbach routines of the hydrant pipes and
// of the outdoor transmission pipes share it, so both books show the same λ for the same pipe.

// Six passes with steps 0.1 ... 0.000001 (one step counter for all of them, passes end when it
// exceeds 9999), each ending one step back from the first lambda whose Colebrook residual is
// negative. False when a step meets a floating-point fault (zero or negative Reynolds number, a
// logarithm of zero or less): no lambda then.
bool SteppedFrictionFactor(double Re, double eps_m, double dj_m, double& lambda);
