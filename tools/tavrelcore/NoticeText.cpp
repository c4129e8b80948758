/*
 * Maps the codes the link gives for a refused log-in or an ended connection to fixed message
 * texts. The two functions are independent and keep no state. Each returns a string literal, never
 * null, so the caller frees nothing, and an empty string means there is nothing to show. Some
 * texts hold line breaks, which a one-line report has to escape, as QuotedReportText does.
 */
#include "NoticeText.h"

#include <LinkMessages.h>

const char* LoginRefusalText(BYTE reason, BYTE argument)
{
    switch (reason) {
    case LINK_REFUSED_WRONG_PASSWORD:
        return "The password is incorrect. Please try again.";
    case LINK_REFUSED_ADMINISTRATION_BUSY:
        return " The Ortavi K470 is already in administration mode.";
    case LINK_REFUSED_CHANNEL:
        // The argument is looked at for this reason alone. An argument without its own case gets
        // the general text about the Communication Server.
        switch (argument) {
        case LINK_CHANNEL_SWITCH_UNAVAILABLE:
            return "Switch Not Available. Please check the BrenloServer configuration and be sure that the physical "
                   "connection with the Ortavi K470 is working properly. \nIf an ISDN connection is being used, wait "
                   "some minutes and try to connect the Manager again.";
        case LINK_CHANNEL_TOO_MANY_APPLICATIONS:
            return "Maximum number of applications connected.";
        case LINK_CHANNEL_NO_SWITCH_COMMUNICATION:
            return "It was not possible to establish communication with the switch.\nIt may be in use by another "
                   "application.";
        default:
            return "The Communication Server could not be initialized.\nIt may be in use by another application.";
        }
    case LINK_REFUSED_NO_CONNECTION:
        return "It was not possible to connect to the Ortavi K470.\nPlease check the BrenloServer configuration in the "
               "Tools menu.";
    case LINK_REFUSED_MANAGER_TOO_OLD:
        return "The Ortavi K470 Manager isn't compatible with the Ortavi K470. Please install a newer Ortavi K470 "
               "Manager version.\n\n";
    case LINK_REFUSED_INCOMPATIBLE:
        return "The Ortavi K470 Manager isn't compatible with the Ortavi K470. Please install a compatible Ortavi K470 "
               "Manager version.\n\n";
    case LINK_REFUSED_MANAGER_TOO_NEW:
        return "The Ortavi K470 Manager isn't compatible with the Ortavi K470. Please install an older Ortavi K470 "
               "Manager version.\n\n";
    case 15:
        return "";
    default:
        // A code without its own case gets the general failure text up to and including 12, and an
        // empty text above that, so an unlisted 20 yields "".
        return reason <= 12 ? "Connection to Ortavi K470 has failed. Please try again." : "";
    }
}

const char* ConnectionEndText(UINT notice)
{
    switch (notice) {
    case WM_LINK_TIMEOUT:
        return "The Ortavi K470 is not responding.";
    // Both notices mean to the user that the server is gone, so they share one text.
    case WM_LINK_CONNECTION_LOST:
    case WM_LINK_CHANNEL_CLOSED:
        return "The communication with the Communication Server was lost.";
    default:
        return "";
    }
}
