/*
 * Defines the probe view's MFC run-time class and its shared log.
 */
#include "ProbeView.h"

IMPLEMENT_DYNCREATE(CProbeView, CView)

std::vector<std::string> CProbeView::s_log;
