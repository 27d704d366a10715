#include "platform/qt/file_dialog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSettings>
#include <QHeaderView>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "platform/commdlg/commdlg.h"
#include "platform/commdlg/file_patterns.h"
#include "platform/qt/application.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/window_host.h"

namespace platform::qt {
namespace {

// Filters the listing by the chosen filter's patterns as they are meant on
// Linux (see file_patterns.h); folders always show, to move between them.
class PatternFilter final : public QSortFilterProxyModel {
public:
    void SetPatterns(std::string patterns) {
        m_patterns = std::move(patterns);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!files) return true;
        QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        if (info.isDir()) return true;
        return commdlg::PatternAccepts(m_patterns, info.fileName().toStdString(),
                                       info.isFile() && info.isExecutable());
    }

private:
    std::string m_patterns = "*";
};

// The default extension, as the user means it: an open dialog takes
// "name.ext" for a typed "name" only when that is the file that exists; a
// save dialog adds it to a name that has none.
class FileChooser final : public QFileDialog {
public:
    FileChooser(QWidget* owner, const user::FileDialogCall& call)
        : QFileDialog(owner), m_open(call.open), m_extension(QString::fromStdString(call.defaultExtension)) {
        if (m_extension.startsWith('.')) m_extension.remove(0, 1);
    }

    void accept() override {
        QStringList files = selectedFiles();
        if (!files.isEmpty() && !m_extension.isEmpty()) {
            QFileInfo typed(files.first());
            QString extended = files.first() + '.' + m_extension;
            bool extend = m_open ? !typed.exists() && QFileInfo::exists(extended)
                                 : !typed.isDir() && typed.suffix().isEmpty();
            if (extend) {
                // The dialog leaves the name box alone while it has the focus.
                if (QWidget* focus = focusWidget()) focus->clearFocus();
                selectFile(extended);
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_open;
    QString m_extension;
};

// Each filter shows its description; the patterns are ours to apply, so Qt
// is given "*" (and told not to show it).
void SetFilters(QFileDialog& dialog, PatternFilter& filter, const user::FileDialogCall& call) {
    if (call.filters.empty()) return;
    QStringList names;
    for (const auto& [description, pattern] : call.filters) names << QString::fromLatin1(description.c_str()) + " (*)";
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(names);
    size_t chosen = call.filterIndex > 0 && static_cast<size_t>(call.filterIndex) <= call.filters.size()
                        ? static_cast<size_t>(call.filterIndex) - 1
                        : 0;
    dialog.selectNameFilter(names[static_cast<qsizetype>(chosen)]);
    filter.SetPatterns(call.filters[chosen].second);
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&filter, &dialog, call](const QString& name) {
        qsizetype index = dialog.nameFilters().indexOf(name);
        if (index >= 0) filter.SetPatterns(call.filters[static_cast<size_t>(index)].second);
    });
}

// Qt's file dialog keeps the folders it visited in the toolkit's own
// settings file, which Qt writes readable by everyone; it keeps the mode of
// a file that is there already, so the file is made private before.
void KeepToolkitSettingsPrivate() {
    const QString path = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    const QByteArray name = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    mkdir(folder.constData(), 0700);
    int descriptor = open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return;
    struct stat info;
    if (fstat(descriptor, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077)) fchmod(descriptor, 0600);
    close(descriptor);
}

// The detail view's columns are as wide as what they show ("executable",
// "Date Modified"), not cut to fit the dialog's first width.
void FitColumnsToContents(QFileDialog& dialog) {
    for (auto* view : dialog.findChildren<QTreeView*>()) {
        view->header()->setStretchLastSection(false);
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
}

// Its buttons carry words only, as a message box's do, whatever icons the
// style gives them; the tool buttons keep theirs.
void ButtonsWithWordsOnly(QFileDialog& dialog) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons()) button->setIcon(QIcon());
}

}  // namespace

std::optional<std::string> ShowFileDialog(const user::FileDialogCall& call, user::WindowHost* owner,
                                          const user::ModalLoop& loop) {
    EnsureApplication();
    KeepToolkitSettingsPrivate();
    FileChooser dialog(ShownWidgetOf(owner), call);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* filter = new PatternFilter;  // the dialog owns it
    dialog.setProxyModel(filter);
    dialog.setAcceptMode(call.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(call.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(call.flags & OFN_OVERWRITEPROMPT));
    if (!call.title.empty()) dialog.setWindowTitle(QString::fromLatin1(call.title.c_str()));
    SetFilters(dialog, *filter, call);
    FitColumnsToContents(dialog);
    ButtonsWithWordsOnly(dialog);
    if (!call.initialFile.empty()) dialog.selectFile(QFile::decodeName(call.initialFile.c_str()));
    RunModally(dialog, loop);
    QStringList chosen = dialog.selectedFiles();
    if (dialog.result() != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}

}  // namespace platform::qt
