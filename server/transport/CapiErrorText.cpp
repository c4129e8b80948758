/*
 * Turns a CAPI info or reason value into English text from a constant table and, as a side effect,
 * writes that text to the trace. One function does the whole job: it searches the table, picks
 * what the caller's buffer can hold, copies it and traces the full text. Nothing is kept between
 * calls, and the buffer belongs to the caller.
 */
#include "CapiErrorText.h"
#include "Trace.h"
#include <string.h>

namespace {
// One table row: the complete value and its text. The text points to a string literal, which lasts
// as long as the program and must not be freed.
struct CErrorText {
    unsigned value;
    const char* text;
};

// The search compares whole values from the top, so the rows need no order, and the first of two
// equal values would win. Some texts stand under two values, such as 0x1008 and 0x1108, so the
// text alone does not tell which value came in. In the 0x34xx rows the low byte is the network's
// cause: 0x3411 carries cause 0x11, decimal 17, "User busy".
const CErrorText kTexts[] = {
    {0x0001, "NCPI not supported by current protocol, NCPI ignored"},
    {0x0002, "Flags not supported by current protocol, flags ignored"},
    {0x0003, "Alert already sent by another application"},
    {0x1001, "Too many applications"},
    {0x1002, "Logical block size too small, must be at least 128 bytes"},
    {0x1003, "Buffer exceeds 64 kbytes"},
    {0x1004, "Message buffer size too small, must be at least 1024 bytes"},
    {0x1005, "Max. number of logical connections not supported"},
    {0x1006, "Reserved"},
    {0x1007, "The message could not be accepted because of an internal busy condition"},
    {0x1008, "OS resource error (no memory?)"},
    {0x1009, "COMMON-ISDN-API not installed"},
    {0x100A, "Controller does not support external equipment"},
    {0x100B, "Controller does only support external equipment"},
    {0x1101, "Illegal application number"},
    {0x1102, "Illegal command or subcommand or message length less than 12 bytes"},
    {0x1103, "The message could not be accepted because of a queue full condition !! The error code does not imply "
             "that COMMON-ISDN-API cannot receive messages directed to another controller, PLCI or NCCI"},
    {0x1104, "Queue is empty"},
    {0x1105, "Queue overflow, a message was lost !! This indicates a configuration error. The only recovery from "
             "this error is to perform a CAPI_RELEASE"},
    {0x1106, "Unknown notification parameter"},
    {0x1107, "The message could not be accepted because of an internal busy condition"},
    {0x1108, "OS resource error (no memory?)"},
    {0x1109, "COMMON-ISDN-API not installed"},
    {0x110A, "Controller does not support external equipment"},
    {0x110B, "Controller does only support external equipment"},
    {0x2001, "Message not supported in current state"},
    {0x2002, "Illegal Controller / PLCI / NCCI"},
    {0x2003, "Out of PLCI"},
    {0x2004, "Out of NCCI"},
    {0x2005, "Out of LISTEN"},
    {0x2006, "Out of FAX resources (protocol T.30)"},
    {0x2007, "Illegal message parameter coding"},
    {0x3001, "B1 protocol not supported"},
    {0x3002, "B2 protocol not supported"},
    {0x3003, "B3 protocol not supported"},
    {0x3004, "B1 protocol parameter not supported"},
    {0x3005, "B2 protocol parameter not supported"},
    {0x3006, "B3 protocol parameter not supported"},
    {0x3007, "B protocol combination not supported"},
    {0x3008, "NCPI not supported"},
    {0x3009, "CIP Value unknown"},
    {0x300A, "Flags not supported (reserved bits)"},
    {0x300B, "Facility not supported"},
    {0x300C, "Data length not supported by current protocol"},
    {0x300D, "Reset procedure not supported by current protocol"},
    {0x3301, "Protocol error layer 1 (broken line or B-channel removed by signalling protocol)"},
    {0x3302, "Protocol error layer 2"},
    {0x3303, "Protocol error layer 3"},
    {0x3304, "Another application got that call"},
    {0x3311, "Connecting not successful (remote station is no FAX G3 machine)"},
    {0x3312, "Connecting not successful (training error)"},
    {0x3313, "Disconnected before transfer (remote station does not support transfer mode, e.g. resolution)"},
    {0x3314, "Disconnected during transfer (remote abort)"},
    {0x3315, "Disconnected during transfer (remote procedure error, e.g. unsuccessful repetition of T.30 commands)"},
    {0x3316, "Disconnected during transfer (local tx data underrun)"},
    {0x3317, "Disconnected during transfer (local rx data overflow)"},
    {0x3318, "Disconnected during transfer (local abort)"},
    {0x3319, "Illegal parameter coding (e.g. SFF coding error)"},
    {0x3401, "Unallocated (unassigned) number"},
    {0x3402, "No route to specified transit network"},
    {0x3403, "No route to destination"},
    {0x3406, "Channel unacceptable"},
    {0x3407, "Call awarded and being delivered in an established channel"},
    {0x3410, "Normal call clearing"},
    {0x3411, "User busy"},
    {0x3412, "No user responding"},
    {0x3413, "No answer from user (user alerted)"},
    {0x3415, "Call rejected"},
    {0x3416, "Number changed"},
    {0x341A, "Non-selected user clearing"},
    {0x341B, "Destination out of order"},
    {0x341C, "Invalid number format"},
    {0x341D, "Facility rejected"},
    {0x341E, "Response to STATUS ENQUIRY"},
    {0x341F, "Normal, unspecified"},
    {0x3422, "No circuit / channel available"},
    {0x3426, "Network out of order"},
    {0x3429, "Temporary failure"},
    {0x342A, "Switching equipment congestion"},
    {0x342B, "Access information discarded"},
    {0x342C, "Requested circuit / channel not available"},
    {0x342F, "Resources unavailable, unspecified"},
    {0x3431, "Quality of service unavailable"},
    {0x3432, "Requested facility not subscribed"},
    {0x3439, "Bearer capability not authorized"},
    {0x343A, "Bearer capability not presently available"},
    {0x343F, "Service or option not available, unspecified"},
    {0x3441, "Bearer capability not implemented"},
    {0x3442, "Channel type not implemented"},
    {0x3445, "Requested facility not implemented"},
    {0x3446, "Only restricted digital information bearer capability is available"},
    {0x344F, "Service or option not implemented, unspecified"},
    {0x3451, "Invalid call reference value"},
    {0x3452, "Identified channel does not exist"},
    {0x3453, "A suspended call exists, but this call identity does not"},
    {0x3454, "Call identity in use"},
    {0x3455, "No call suspended"},
    {0x3456, "Call having the requested call identity has been cleared"},
    {0x3458, "Incompatible destination"},
    {0x345B, "Invalid transit network selection"},
    {0x345F, "Invalid message, unspecified"},
    {0x3460, "Mandatory information element is missing"},
    {0x3461, "Message type non-existent or not implemented"},
    {0x3462, "Message not compatible with call state or message type non-existent or not implemented"},
    {0x3463, "Information element non-existent or not implemented"},
    {0x3464, "Invalid information element contents"},
    {0x3465, "Message not compatible with call state"},
    {0x3466, "Recovery on timer expiry"},
    {0x346F, "Protocol error, unspecified"},
    {0x347F, "Interworking, unspecified"},
};

// Stands in for a value that has no row, zero included. It passes the same size check as a table
// text and needs a buffer of at least 26 bytes.
const char kNoInformation[] = "No additional information";
// An array rather than a pointer, so that sizeof gives its length with the terminating null: 19
// bytes.
const char kNoRoom[] = "<GetCapiErrorText>";
}  // namespace

const char* GetCapiErrorText(unsigned value, char* text, size_t size)
{
    const char* found = kNoInformation;
    for (const CErrorText& entry : kTexts)
        if (entry.value == value) {
            found = entry.text;
            break;
        }
    // Without a buffer nothing is written or traced, and the result is the constant string, not
    // the text argument.
    if (!text || size == 0)
        return kNoRoom;
    // strlen leaves out the terminating null, so the strict comparison keeps a byte for it. With
    // size 20, "Normal call clearing" (20 characters) does not fit, but the 19-byte marker does.
    // With size 9, neither "User busy" (9 characters) nor the marker fits, and the result is an
    // empty string.
    const char* chosen = strlen(found) < size ? found : (sizeof kNoRoom <= size ? kNoRoom : "");
    // strncpy fills the rest of the size - 1 bytes with zeros, so size must not exceed the real
    // buffer even when the text is short. It adds no null when the text has exactly size - 1
    // characters, so the last byte is set separately.
    strncpy(text, chosen, size - 1);
    text[size - 1] = 0;
    // The trace gets the table's text, not the copy, so a small buffer does not shorten it. An
    // empty queue is an ordinary result for a caller that polls; its text is still written to the
    // buffer.
    if (value != 0x1104)
        Trace("CAPI 0x%04X: %s\n", value, found);
    return text;
}
