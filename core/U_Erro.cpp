/*
 * Turns an exception into what the user sees: a dialog with the database's wording of the message,
 * or the accounting report when the message contains "CTB_ONLINE". Translate picks the branch. The
 * dialog branch keeps the raw text, which TextoSuporte later joins with the shown text for the
 * clipboard. The report branch records the inconsistencies, shows them and clears them again,
 * committing after recording and after clearing. Both branches query through Data_Base(), so the
 * data module must exist by then.
 */
#include "core/U_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

TF_Erro* F_Erro = nullptr;
TCriaProcessarContabilizacaoInconsistencia CriaProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// The library's own exceptions carry their text in Message(); other exceptions give what(), read
// as UTF-8.
QString mensagemDe(const std::exception& e) {
    if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Runs the lines as one PL/SQL block on the shared session. The callers commit afterwards, and a
// failure passes on to them.
void executaBloco(const QStringList& linhas) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Assign(linhas);
    Q->ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_Erro")) {
    SetCaption(QStringLiteral("Mensagem"));
    SetBorderStyle(ui::bsNone);
    SetClientWidth(479);
    SetClientHeight(208);
    SetColor(ui::clWhite);
    SetPosition(ui::poScreenCenter);

    Image1 = new ui::Image(this, QStringLiteral("Image1"), this);
    Image1->SetAlign(ui::alClient);
    Image1->SetStretch(true);
    Image2 = new ui::Image(this, QStringLiteral("Image2"), this);
    Image2->SetBounds(16, 16, 48, 48);

    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->AddItem(
        QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"), QString(),
        [this](ui::Component& s) { Copiarinformaestcnicas1Click(s); });
    Fechar1 =
        PopupMenu1->AddItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QStringLiteral("Enter"),
                            [this](ui::Component& s) { SpeedButton1Click(s); });

    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), this);
    Memo1->SetBounds(80, 16, 383, 140);
    Memo1->SetReadOnly(true);
    Memo1->SetBorderNone();
    Memo1->SetColor(ui::clWhite);
    Memo1->SetPopupMenu(PopupMenu1);
    Memo1->SetTabStop(true);

    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), this);
    SpeedButton1->SetCaption(QStringLiteral("&OK"));
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetCursor(ui::crHandPoint);
    SpeedButton1->SetBounds(384, 170, 80, 26);
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
}

void TF_Erro::Translate(ui::Component*, const std::exception& e) {
    const QString mensagem = mensagemDe(e);
    if (mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        MostraInconsistenciasContabeis();
        return;
    }
    // Stored before the database is asked, so the raw text is already kept if the translation
    // fails.
    sMensagemTecnica = mensagem;
    // A failure of the translation itself is not caught here: the dialog is then not shown.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QStringLiteral("select velda.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    Q->ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
    Q->Open();
    Memo1->SetText(Q->FieldByName(QStringLiteral("MENSAGEM"))->AsString());
    // The query is released before ShowModal, which does not return until the user closes the
    // dialog.
    Q.reset();
    ShowModal();
}

void TF_Erro::MostraInconsistenciasContabeis() {
    executaBloco({QStringLiteral("BEGIN"),
                  QStringLiteral("  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
                  QStringLiteral("END;")});
    // The recorded rows are committed at once, before the report waits for the user: the installation's
    // other sessions save meanwhile. They are the report's only: once cleared, that work is committed at
    // once too, so that the handler leaves no transaction of its own open (a screen's explicit one stays
    // the screen's).
    Data_Base().CommitAtOnce();
    // Runs on both ways out of the report, after success and after a failure, so that the recorded
    // rows do not outlive it.
    const auto limpa = [] {
        executaBloco({QStringLiteral("BEGIN"),
                      QStringLiteral("  VELDA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
                      QStringLiteral("  DELETE VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO;"),
                      QStringLiteral("END;")});
        Data_Base().CommitAtOnce();
    };
    ui::Form* relatorio = nullptr;
    try {
        if (!CriaProcessarContabilizacaoInconsistencia)
            throw rtl::Exception(QStringLiteral("Relatório de inconsistências contábeis indisponível."));
        relatorio = CriaProcessarContabilizacaoInconsistencia(&ui::Application::Instance());
        bool temLinhas = true;
        // A report that does not offer this interface leaves temLinhas true and is shown without
        // the emptiness check.
        if (auto* tela = dynamic_cast<IInconsistenciaContabil*>(relatorio)) {
            data::Query& q = tela->Q_Inconsistencia();
            // Reopened to read the rows recorded above, even if the report had already opened its
            // query while being created.
            q.Close();
            q.Open();
            temLinhas = !q.IsEmpty();
        }
        if (temLinhas) relatorio->ShowModal();
    } catch (...) {
        // Still null when the creator was missing or itself threw; the rows are cleared in that
        // case too, and the exception goes on to the caller.
        if (relatorio) relatorio->Free();
        limpa();
        throw;
    }
    // Outside the try block, so that a failure of this cleanup does not send the catch block to
    // free the report and clear the rows a second time.
    relatorio->Free();
    limpa();
}

void TF_Erro::SpeedButton1Click(ui::Component&) {
    SetModalResult(ui::mrOk);
}

QString TF_Erro::TextoSuporte() const {
    const QString quebra = QStringLiteral("\r\n");
    return QStringLiteral("****** Mensagem Exibida ******") + quebra + Memo1->Text() + quebra + quebra +
           QStringLiteral("****** Mensagem Técnica ******") + quebra + sMensagemTecnica + quebra;
}

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component&) {
    if (QClipboard* area = QGuiApplication::clipboard()) area->setText(TextoSuporte());
}
