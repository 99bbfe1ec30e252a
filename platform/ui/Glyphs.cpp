/*
 * Turns a button's action into an icon or a name, and a button's caption into an action. Two fixed
 * tables drive it: kGlyphs, searched by action through Find, and kCaptionWords, whose words are
 * lower case and without accents. A caller that has only a caption goes through ActionOfCaption
 * and hands the result to ActionIcon, which loads theme files or falls back to the style's icon.
 * No state is kept between calls, so an icon is looked up on disk each time it is asked for.
 */
#include "platform/ui/Glyphs.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStyle>

#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

// One row of kGlyphs per action: Find returns the first row that fits, so a second row for the
// same action would never be reached.
struct ActionGlyph {
    ButtonAction action;
    const char* name;
    const char* themeIcon;  // folder and file of the theme's icon
    // Taken when no theme file is found, and at once for a row whose themeIcon is empty, such as
    // Ok.
    QStyle::StandardPixmap standard;
};

// clang-format off
const ActionGlyph kGlyphs[] = {
    {ButtonAction::New,     "new",     "actions/document-new",           QStyle::SP_FileIcon},
    {ButtonAction::Save,    "save",    "actions/document-save",          QStyle::SP_DialogSaveButton},
    {ButtonAction::Edit,    "edit",    "apps/accessories-text-editor",   QStyle::SP_FileDialogDetailedView},
    {ButtonAction::Delete,  "delete",  "actions/edit-delete",            QStyle::SP_TrashIcon},
    {ButtonAction::Exit,    "exit",    "actions/system-log-out",         QStyle::SP_DialogCloseButton},
    {ButtonAction::Search,  "search",  "actions/edit-find",              QStyle::SP_FileDialogContentsView},
    {ButtonAction::Filter,  "filter",  "actions/edit-find-replace",      QStyle::SP_FileDialogListView},
    {ButtonAction::Print,   "print",   "actions/document-print",         QStyle::SP_DriveFDIcon},
    {ButtonAction::Preview, "preview", "actions/document-print-preview", QStyle::SP_FileDialogInfoView},
    {ButtonAction::Refresh, "refresh", "actions/view-refresh",           QStyle::SP_BrowserReload},
    {ButtonAction::Export,  "export",  "mimetypes/x-office-spreadsheet", QStyle::SP_DialogSaveButton},
    {ButtonAction::Ok,      "ok",      "",                               QStyle::SP_DialogOkButton},
    {ButtonAction::Cancel,  "cancel",  "actions/process-stop",           QStyle::SP_DialogCancelButton},
    {ButtonAction::Details, "details", "actions/document-properties",    QStyle::SP_FileDialogInfoView},
    {ButtonAction::Chart,   "chart",   "mimetypes/x-office-presentation", QStyle::SP_FileDialogDetailedView},
    {ButtonAction::Undo,    "undo",    "actions/edit-undo",              QStyle::SP_ArrowBack},
    {ButtonAction::Email,   "email",   "actions/mail-message-new",       QStyle::SP_DialogYesButton},
    {ButtonAction::Setup,   "setup",   "categories/preferences-system",  QStyle::SP_ComputerIcon},
};

// The first word of the system's captions (without accents) and the action it names.
const std::pair<const char*, ButtonAction> kCaptionWords[] = {
    {"novo", ButtonAction::New},       {"nova", ButtonAction::New},        {"nuevo", ButtonAction::New},
    {"incluir", ButtonAction::New},    {"inclui", ButtonAction::New},
    {"grava", ButtonAction::Save},     {"gravar", ButtonAction::Save},     {"salva", ButtonAction::Save},
    {"salvar", ButtonAction::Save},    {"graba", ButtonAction::Save},
    {"altera", ButtonAction::Edit},    {"alterar", ButtonAction::Edit},    {"editar", ButtonAction::Edit},
    {"edita", ButtonAction::Edit},     {"modifica", ButtonAction::Edit},
    {"exclui", ButtonAction::Delete},  {"excluir", ButtonAction::Delete},  {"apaga", ButtonAction::Delete},
    {"apagar", ButtonAction::Delete},  {"elimina", ButtonAction::Delete},
    {"sair", ButtonAction::Exit},      {"salir", ButtonAction::Exit},      {"fechar", ButtonAction::Exit},
    {"fecha", ButtonAction::Exit},
    {"localiza", ButtonAction::Search}, {"localizar", ButtonAction::Search}, {"pesquisa", ButtonAction::Search},
    {"pesquisar", ButtonAction::Search}, {"busca", ButtonAction::Search},  {"buscar", ButtonAction::Search},
    {"procura", ButtonAction::Search}, {"procurar", ButtonAction::Search},
    {"filtro", ButtonAction::Filter},  {"filtra", ButtonAction::Filter},   {"filtrar", ButtonAction::Filter},
    {"imprime", ButtonAction::Print},  {"imprimir", ButtonAction::Print},  {"impressao", ButtonAction::Print},
    {"visualiza", ButtonAction::Preview}, {"visualizar", ButtonAction::Preview}, {"previa", ButtonAction::Preview},
    {"atualiza", ButtonAction::Refresh}, {"atualizar", ButtonAction::Refresh}, {"recarrega", ButtonAction::Refresh},
    {"exporta", ButtonAction::Export}, {"exportar", ButtonAction::Export}, {"excel", ButtonAction::Export},
    {"ok", ButtonAction::Ok},          {"confirma", ButtonAction::Ok},     {"confirmar", ButtonAction::Ok},
    {"cancela", ButtonAction::Cancel}, {"cancelar", ButtonAction::Cancel},
    {"detalhes", ButtonAction::Details}, {"detalhe", ButtonAction::Details},
    {"grafico", ButtonAction::Chart},
    {"desfazer", ButtonAction::Undo},  {"desfaz", ButtonAction::Undo},
    {"e-mail", ButtonAction::Email},   {"email", ButtonAction::Email},     {"envia", ButtonAction::Email},
    {"enviar", ButtonAction::Email},   {"transmitir", ButtonAction::Email}, {"transmite", ButtonAction::Email},
    {"configura", ButtonAction::Setup}, {"configurar", ButtonAction::Setup},
};
// clang-format on

const ActionGlyph* Find(ButtonAction action) {
    // The pointer returned leads into the static table, so a caller may keep it and must not free
    // it.
    for (const ActionGlyph& g : kGlyphs)
        if (g.action == action) return &g;
    // ButtonAction::None has no row and ends here; ActionIcon and ActionName each turn the null
    // into a result of their own.
    return nullptr;
}

QIcon Load(const ActionGlyph& g) {
    QIcon icon;
    // An empty themeIcon would make a path ending in a bare ".png", so the search is skipped for
    // it.
    if (*g.themeIcon) {
        // The sizes found are gathered in one icon, from which Qt picks the best for the size a
        // button asks for; a missing size is just left out.
        for (const char* size : {"16x16", "22x22", "32x32"}) {
            // For Save in the first size the path is icons/Tango/16x16/actions/document-save.png
            // below one of the data folders; locate gives an empty text when none of them has it.
            const QString file = QStandardPaths::locate(
                QStandardPaths::GenericDataLocation,
                QStringLiteral("icons/Tango/%1/%2.png").arg(QLatin1String(size), QLatin1String(g.themeIcon)));
            if (!file.isEmpty()) icon.addFile(file);
        }
    }
    // One theme file is enough to keep the theme's icon; the style steps in when none of the three
    // sizes was found.
    if (icon.isNull()) icon = QApplication::style()->standardIcon(g.standard);
    return icon;
}

// Form D splits an accented letter into the plain letter and a combining mark, and the loop drops
// the marks: "Impressão" becomes "Impressao". The words of kCaptionWords are written without
// accents, so a caption has to pass through here before it is compared.
QString WithoutAccents(const QString& s) {
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

}  // namespace

QIcon ActionIcon(ButtonAction action) {
    const ActionGlyph* g = Find(action);
    if (!g) return QIcon();
    return Load(*g);
}

ButtonAction ActionOfCaption(const QString& caption) {
    // Trimming matters for the next step: with a leading space the first section would be empty
    // and no word would match.
    const QString words = WithoutAccents(StripAccelerator(caption)).trimmed().toLower();
    // "Imprimir..." loses its dots and matches "imprimir", while a hyphen stays, as in "e-mail".
    // An empty caption gives an empty word, which no row holds, so the result is None.
    const QString first = words.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('.'));
    // The whole word has to match: "Exportar Excel" is looked up as "exportar" and gives Export,
    // while "Novos" finds nothing. A new word must go into the table in lower case and without
    // accents.
    for (const auto& [word, action] : kCaptionWords)
        if (first == QLatin1String(word)) return action;
    return ButtonAction::None;
}

QString ActionName(ButtonAction action) {
    const ActionGlyph* g = Find(action);
    return g ? QString::fromLatin1(g->name) : QStringLiteral("none");
}

}  // namespace ui
