/*
 * Offers small numeric helpers for clipping, rounding, bit work and mapping one range onto
 * another. The only state that lasts between calls is the C library's random sequence, which
 * default-constructing a CMath reseeds from the clock.
 */
#include "tolbak/Math.h"
#include <math.h>
#include <stdlib.h>
#include <time.h>

CMath::CMath() : m_dPi(4 * atan2(1.0, 1.0))
{
    srand((unsigned)time(NULL));
}

CMath::CMath(const CMath& other) : m_dPi(other.m_dPi) {}

CMath& CMath::operator=(const CMath& other)
{
    m_dPi = other.m_dPi;
    return *this;
}

CMath::~CMath() {}

// Loading the library seeds the process's random generator.
static CMath libraryMath;

void CMath::MaxClip(double* value, double maximum)
{
    if (*value > maximum)
        *value = maximum;
}

void CMath::MinClip(double* value, double minimum)
{
    if (*value < minimum)
        *value = minimum;
}

int CMath::MidUpRound(double x)
{
    const int t = (int)x;
    return (x - t >= 0.5) ? t + 1 : t;
}

int CMath::IsPowerOfTwo(unsigned n)
{
    // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, so 8 passes, while 6 & 5 is 4. The
    // numbers 0 and 1 are left out.
    return (n >= 2 && (n & (n - 1)) == 0) ? 1 : 0;
}

unsigned CMath::ReverseBits(unsigned value, unsigned count)
{
    unsigned result = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        // With value 3 and count 4 the result runs 1, 3, 6, 12.
        result = (result << 1) | (value & 1);
        value >>= 1;
    }
    return result;
}

int CMath::RandRange(int low, int high)
{
    return (int)(rand() * (double)(high - low) * (1.0 / 32767) + low + 0.5);
}

int CMath::LinearMap(int a, int b, int x, int x0, int x1)
{
    // x1 must differ from x0, or the division has no usable result.
    return (int)((double)(b - a) / (double)(x1 - x0) * (double)(x - x0) + a + 0.5);
}

double CMath::LinearMap(double a, double b, double x, double x0, double x1)
{
    return a + (b - a) / (x1 - x0) * (x - x0);
}
