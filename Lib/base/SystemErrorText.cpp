/*
 * Turns an errno value into the reason shown to users: a fixed Dutch sentence for the errors a
 * failed write usually gives, the C library's strerror text for any other number.
 */
#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOSPC:
            return "schijf vol";
        case EDQUOT:
            return "de schijfruimte van de gebruiker is op";
        case EFBIG:
            return "het bestand wordt groter dan toegestaan";
        case EROFS:
            return "het bestandssysteem is alleen-lezen";
        case EACCES:
        // EACCES and EPERM both come down to a missing permission, so they share one text.
        case EPERM:
            return "geen toestemming";
        case ENOENT:
            return "de map of het bestand bestaat niet";
        case ENOTDIR:
            return "een deel van de naam is geen map";
        case ENAMETOOLONG:
            return "de naam is te lang";
        case EISDIR:
            return "dat is een map";
        case EIO:
            return "lees- of schrijffout van het apparaat";
        default:
            return std::strerror(error);
    }
}
