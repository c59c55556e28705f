#pragma once

class QCoreApplication;

// Makes Qt's own texts and formats Dutch for the whole program: the default locale becomes nl_NL (calendars
// name their months and days in Dutch and start the week on Monday) and Qt's Dutch translations, from the
// system's Qt translations folder, are installed for the standard dialogs (file, print, message and date
// dialogs). Without the translations package the dialogs stay English; that is written to the log once.
// Returns whether the translations were found.
bool InstallDutchLanguage(QCoreApplication& app);
