#include "BatchExport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <filesystem>

#include "BatchMessages.h"
#include "CheckedComboBox.h"
#include "Format.h"
#include "MessageBoxes.h"
#include "PelvanDatabase.h"
#include "XOException.h"
#include "frmMain.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmMamaFrame.h"
#include "uLog.h"

const char* const BatchUsage =
    "Gebruik: kerno --export MODULE --out BESTAND.xlsx [--set NAAM=WAARDE]...\n"
    "  MODULE  de sleutel van een module, bijvoorbeeld werkvoorraad\n"
    "  NAAM    de naam van een invoerveld van de module (keuzelijst: tekst of #index; vinkje of "
    "keuzerondje:\n"
    "          1 of 0; datum: jjjj-mm-dd; tekst- en getalvelden: de tekst; lijst met vinkjes: de\n"
    "          aangevinkte teksten, gescheiden door ;)";

bool IsBatchExport(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--export"));
}

TBatchOptions ParseBatchArguments(const QStringList& arguments) {
    TBatchOptions options;
    auto needValue = [&](int i, const QString& option) {
        if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QStringLiteral("--"))) {
            throw XOException(Format("Bij %s ontbreekt de waarde.\n%s", option.toStdString(), BatchUsage));
        }
        return arguments[i + 1].toStdString();
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--export")) {
            options.Tag = needValue(i, a);
            ++i;
        } else if (a == QStringLiteral("--out")) {
            options.OutFile = needValue(i, a);
            ++i;
        } else if (a == QStringLiteral("--set")) {
            std::string setting = needValue(i, a);
            ++i;
            auto eq = setting.find('=');
            if (eq == std::string::npos || eq == 0) {
                throw XOException(Format("Ongeldige instelling '%s': verwacht NAAM=WAARDE.", setting));
            }
            options.Settings.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
        } else if (a == QStringLiteral("DoLog")) {
            continue;
        } else {
            throw XOException(Format("Onbekende parameter '%s'.\n%s", a.toStdString(), BatchUsage));
        }
    }
    if (options.Tag.empty() || options.OutFile.empty()) {
        throw XOException(std::string("--export en --out zijn beide nodig.\n") + BatchUsage);
    }
    return options;
}

namespace {

bool ParseFlag(const std::string& name, const std::string& value) {
    if (value == "1") {
        return true;
    }
    if (value == "0") {
        return false;
    }
    throw XOException(Format("Waarde '%s' voor %s moet 1 of 0 zijn.", value, name));
}

}  // namespace

void SetFrameControl(TsfmMamaFrame& frame, const std::string& name, const std::string& value) {
    const QString qname = QString::fromStdString(name);
    const QString qvalue = QString::fromStdString(value);
    QObject* control = frame.findChild<QObject*>(qname);
    if (control == nullptr && frame.objectName() == qname) {
        control = &frame;
    }
    if (control == nullptr) {
        throw XOException(Format("De module heeft geen invoerveld '%s'.", name));
    }
    if (auto* checked = qobject_cast<TCheckedComboBox*>(control)) {
        checked->SetCheckedSetting(name, value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        int index = -1;
        if (value.size() > 1 && value.front() == '#') {
            bool ok = false;
            index = qvalue.mid(1).toInt(&ok);
            if (!ok || index < 0 || index >= combo->count()) {
                throw XOException(
                    Format("Keuzelijst %s heeft geen item %s (0 t/m %d).", name, value, combo->count() - 1));
            }
        } else {
            index = combo->findText(qvalue, Qt::MatchExactly);
            if (index < 0 && combo->isEditable()) {
                // An editable box takes any typed text, as the user can type it.
                combo->setEditText(qvalue);
                return;
            }
            if (index < 0) {
                std::string items;
                for (int i = 0; i < combo->count(); ++i) {
                    items += (i ? ", " : "") + combo->itemText(i).toStdString();
                }
                throw XOException(
                    Format("Keuzelijst %s heeft geen item '%s'. Mogelijk: %s", name, value, items));
            }
        }
        combo->setCurrentIndex(index);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
        QDate d = QDate::fromString(qvalue, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid()) {
            throw XOException(Format("Datum '%s' voor %s is ongeldig: verwacht jjjj-mm-dd.", value, name));
        }
        date->setDate(d);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control);
               button != nullptr && button->isCheckable()) {
        button->setChecked(ParseFlag(name, value));
    } else if (auto* group = qobject_cast<QGroupBox*>(control); group != nullptr && group->isCheckable()) {
        group->setChecked(ParseFlag(name, value));
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        bool ok = false;
        int v = qvalue.toInt(&ok);
        if (!ok || v < spin->minimum() || v > spin->maximum()) {
            throw XOException(Format("Waarde '%s' voor %s is geen geheel getal van %d t/m %d.", value, name,
                                     spin->minimum(), spin->maximum()));
        }
        spin->setValue(v);
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(control)) {
        bool ok = false;
        double v = QString(qvalue).replace(',', '.').toDouble(&ok);
        if (!ok || v < dspin->minimum() || v > dspin->maximum()) {
            throw XOException(Format("Waarde '%s' voor %s is geen geldig getal.", value, name));
        }
        dspin->setValue(v);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(qvalue);
        emit line->editingFinished();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(qvalue);
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        text->setPlainText(qvalue);
    } else {
        throw XOException(Format("Invoerveld '%s' (%s) kan niet worden ingesteld.", name,
                                 control->metaObject()->className()));
    }
}

int RunBatchExport(const TBatchOptions& options) {
    // Every message the program would show goes to standard error; an error or warning fails the run.
    TBatchMessages messages;

    try {
        TfrmMain& main = frmMain();
        main.FormShow();
        if (messages.Failed()) {
            return 1;
        }
        if (!PelvanDatabase().Connected()) {
            messages.Report("Er is geen verbinding met de database.", true);
            return 1;
        }
        int index = modFrames().IndexOfTag(options.Tag);
        if (index < 0) {
            std::string tags;
            for (const auto& t : modFrames().TagList()) {
                tags += (tags.empty() ? "" : ", ") + t;
            }
            throw XOException(Format("Onbekende module '%s'. Bekende modules: %s", options.Tag, tags));
        }
        QAction* item = main.mnuModule->actions().at(index);
        main.mnuModuleClick(item);
        TsfmMamaFrame* frame = main.FindFrame(index);
        if (messages.Failed() || frame == nullptr) {
            return 1;
        }
        for (const auto& [name, value] : options.Settings) {
            SetFrameControl(*frame, name, value);
        }
        if (messages.Failed()) {
            return 1;
        }
        frame->RunCalculation();
        std::filesystem::path out(options.OutFile);
        if (out.has_parent_path() && !std::filesystem::is_directory(out.parent_path())) {
            throw XOException(Format("De map van '%s' bestaat niet.", options.OutFile));
        }
        modExcel().SetBatchTarget(options.OutFile);
        frame->ExportExcel();
        if (messages.Failed()) {
            return 1;
        }
        if (modExcel().WrittenFiles().empty()) {
            throw XOException(Format("De module '%s' heeft niets om te exporteren.", options.Tag));
        }
        main.close();
    } catch (const std::exception& e) {
        AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
        messages.Report(e.what(), true);
    }
    return messages.Failed() ? 1 : 0;
}
