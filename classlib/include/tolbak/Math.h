// Assorted arithmetic. Constructing a CMath seeds the runtime's random generator
// with the current time; the library builds one when it is loaded.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CMath
{
public:
    CMath();
    CMath(const CMath& other);
    CMath& operator=(const CMath& other);
    virtual ~CMath();

    static void MaxClip(double* value, double maximum);
    static void MinClip(double* value, double minimum);
    // Halves of positive numbers round up; negative numbers keep the truncated value.
    static int MidUpRound(double x);
    double GetPi() const { return m_dPi; }
    // 1 for 2, 4, 8, ...; 0 otherwise (also for 1).
    static int IsPowerOfTwo(unsigned n);
    // The low count bits in reverse order.
    static unsigned ReverseBits(unsigned value, unsigned count);
    int RandRange(int low, int high);
    int LinearMap(int a, int b, int x, int x0, int x1);
    double LinearMap(double a, double b, double x, double x0, double x1);

private:
    double m_dPi;
};
