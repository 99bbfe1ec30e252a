// TF_eDoc: the notes of companies without NF-e, printed on pre-printed paper forms with the stored layout
// of their order category. The user confirms the number of the form in the printer; each note printed
// becomes A ("printed"); "Integral" and "Formulário" cancel printed notes in the database only.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/printing/U_LayoutNotaFiscal.h"
#include "edoc/manager/printing/U_eDocValidaNumeroNota.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "platform/data/Database.h"
#include "platform/report/Formularios.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The text is read as UTF-8, so accented Portuguese messages survive the conversion to QString.
QString Texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// Prepares the three queries without opening them; criaFonteDadosNota and imprimeNotaLayout bind
// the parameters and open them for each note. It must run before any printing, since it also gives
// the queries their database, their SQL and the handler that ties items to their note.
void TF_eDoc::montaFormularioNota() {
    Q_NotaFiscal.SetDatabase(&Data_Base());
    Q_NotaFiscal.SetName(QStringLiteral("Q_NotaFiscal"));
    Q_NotaFiscal.SQL().SetText(SqlNotaFiscalLayout());
    Q_NotaFiscal.AfterScroll = [this](data::Dataset& d) { Q_NotaFiscalAfterScroll(d); };
    Q_ItemNota.SetDatabase(&Data_Base());
    Q_ItemNota.SetName(QStringLiteral("Q_ItemNota"));
    Q_ItemNota.SQL().SetText(SqlItemNotaLayout());
    Q_LayoutNotaFiscal.SetDatabase(&Data_Base());
    Q_LayoutNotaFiscal.SetName(QStringLiteral("Q_LayoutNotaFiscal"));
    Q_LayoutNotaFiscal.SQL().SetText(
        QStringLiteral("SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT FROM VELDA_FIS.LAYOUT_NOTA_FISCAL "
                       "WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"));

    btnImprimeNota->OnClick = [this](ui::Component& s) { btnImprimeNotaClick(s); };
    btnCancelaIntegral->OnClick = [this](ui::Component& s) { BtnCancelaIntegralClick(s); };
    btnCancelaFormulario->OnClick = [this](ui::Component& s) { BtnCancelaFormularioClick(s); };
    // The printing panel's "Documentos" is the e-document panel's button under another name.
    btnDocumentosImpressao->OnClick = [this](ui::Component& s) { btnDocumentosClick(s); };
}

// ---------------------------------------------------------------- printing

void TF_eDoc::btnImprimeNotaClick(ui::Component&) {
    imprimeNotaLayout(*selecionarNFe());
}

// Walks the whole selection once, counting notes and checking their status, and judges afterwards.
// One note outside "D" refuses the entire batch: with D, D, A nothing is printed. The walk leaves
// the cursor at the end, so a caller must go back to the first row before reading.
bool TF_eDoc::validaSelecaoImpressao(data::Query& selecao) {
    int quantidade = 0;
    bool somenteDigitacao = true;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++quantidade;
        if (selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("D"))
            somenteDigitacao = false;
    }
    if (quantidade == 0)
        ui::MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mtWarning,
                       {ui::mbOK});
    // The limit is inclusive: 50 notes pass and 51 are refused. It is tested before the status, so
    // an oversized batch gets this message even if it also holds notes that are not "D".
    if (quantidade > 50) {
        ui::MessageDlg(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas"),
                       ui::mtWarning, {ui::mbOK});
        return false;
    }
    if (!somenteDigitacao) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!"),
                       ui::mtWarning, {ui::mbOK});
        return false;
    }
    return true;
}

void TF_eDoc::AtribuiPropriedadesImpressora() {
    TF_LayoutNotaFiscal::SetCustomForm(QStringLiteral("Custom"), 18, 18);
}

// Each note gets a fresh report, so nothing loaded or set for the previous one carries over. The
// printer comes from the user's preferences; a missing row or a blank name leaves the report's own
// default in place.
void TF_eDoc::CriaNovoReport() {
    CurrentReport = std::make_shared<report::Report>();
    CurrentReport->DeviceType = report::TDeviceType::Printer;
    CurrentReport->ShowPrintDialog = false;
    const QString impressora =
        Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty()
            ? Q_UsuarioPreferencias.FieldByName(QStringLiteral("IMPRESSORA"))->AsString().trimmed()
            : QString();
    if (!impressora.isEmpty()) CurrentReport->PrinterName = impressora;
}

// Releases the previous note's pipelines and data sources before the queries are reopened for the
// next one. The queries themselves are members and stay.
void TF_eDoc::removeFonteDadosNota() {
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
    DS_NotaFiscal.reset();
    DS_ItemNota.reset();
}

// Loads one note and its items, then builds the data sources and pipelines the layout reads from.
void TF_eDoc::criaFonteDadosNota(double id_nota_fiscal) {
    Q_NotaFiscal.Close();
    Q_NotaFiscal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_NotaFiscal.Open();
    // Called directly so that the items match this note before the pipelines are built, whether or
    // not opening the query has already fired the handler.
    Q_NotaFiscalAfterScroll(Q_NotaFiscal);
    DS_NotaFiscal = std::make_unique<data::DataSource>(&Q_NotaFiscal);
    DS_ItemNota = std::make_unique<data::DataSource>(&Q_ItemNota);
    RBpp_NotaFiscal = report::PipelineDe(Q_NotaFiscal);
    RBpp_ItemNota = report::PipelineDe(Q_ItemNota);
}

// Master-detail link: reloads the items for the note Q_NotaFiscal stands on. It reads that member
// and not the dataset passed in. With no note the id becomes 0, so the item query still opens with
// a bound parameter.
void TF_eDoc::Q_NotaFiscalAfterScroll(data::Dataset&) {
    Q_ItemNota.Close();
    Q_ItemNota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
        ->SetAsFloat(Q_NotaFiscal.IsEmpty()
                         ? 0
                         : Q_NotaFiscal.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_ItemNota.Open();
}

// The block commits by itself, so each note's "A" is final as soon as it is set and a failure on a
// later note can't undo it.
void TF_eDoc::marcaNotaImpressa(double id_nota) {
    executaNoBloco(
        QStringLiteral(
            "BEGIN UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id_nota; COMMIT; "
            "END;"),
        [id_nota](data::Query& q) { q.ParamByName(QStringLiteral("id_nota"))->SetAsFloat(id_nota); },
        QStringLiteral("Problemas ao setar a situação da Nota para Impressa! "));
}

// Prints the selected notes one by one: validate, confirm the form number once for the batch, then
// for each note load the data, load the layout, print and mark as printed. Refusal, cancelled
// confirmation, error and success all end by reselecting the documents.
void TF_eDoc::imprimeNotaLayout(data::Query& selecao) {
    try {
        if (!validaSelecaoImpressao(selecao)) {
            reselecionarDocumentos(selecao);
            return;
        }
        AtribuiPropriedadesImpressora();
        selecao.First();
        std::unique_ptr<TF_eDocValidaNumeroNota> confirmacao(new TF_eDocValidaNumeroNota(this));
        // The dialog receives the number of the first selected note, which is why the cursor was
        // moved back after the validation.
        confirmacao->v_numero_nota =
            selecao.Eof() ? QString() : selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        const bool confirmado = confirmacao->ShowModal() == ui::mrOk;
        confirmacao.reset();
        if (confirmado) {
            // The ids are copied before the first print, so the printing loop doesn't depend on
            // the selection's cursor.
            QList<double> notas;
            for (selecao.First(); !selecao.Eof(); selecao.Next())
                notas << selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            for (double id : notas) {
                CriaNovoReport();
                removeFonteDadosNota();
                criaFonteDadosNota(id);
                const double layout =
                    Q_NotaFiscal.IsEmpty()
                        ? 0
                        : Q_NotaFiscal.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->AsFloat();
                Q_LayoutNotaFiscal.Close();
                Q_LayoutNotaFiscal.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))->SetAsFloat(layout);
                Q_LayoutNotaFiscal.Open();
                // A category without a layout stops the batch here, not just this note. With three
                // notes and the second lacking a layout, the first is printed and marked "A",
                // while the second and third keep "D".
                if (layout <= 0) {
                    ui::MessageDlg(
                        QStringLiteral("Layout não cadastrado na Categoria ") +
                            Q_NotaFiscal.FieldByName(QStringLiteral("DESC_CATEGORIA"))->AsString() +
                            QStringLiteral("! Por favor, verifique!"),
                        ui::mtError, {ui::mbOK});
                    break;
                }
                CarregaLayout(*CurrentReport,
                              Q_LayoutNotaFiscal.IsEmpty()
                                  ? QString()
                                  : Q_LayoutNotaFiscal.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                              {{QStringLiteral("RBpp_NotaFiscal"), RBpp_NotaFiscal.get()},
                               {QStringLiteral("RBpp_ItemNota"), RBpp_ItemNota.get()}});
                // The form defined on the printer is the job's paper.
                report::AplicaFormularioSelecionado(*CurrentReport);
                // Repeated after the layout is loaded, so the job goes to the printer without a
                // dialog whatever the layout brought along.
                CurrentReport->DeviceType = report::TDeviceType::Printer;
                CurrentReport->ShowPrintDialog = false;
                ImpressorRelatorioEDoc(*CurrentReport);
                // Marked after the print call returns: if printing throws, the note stays "D" and
                // can be selected for printing again.
                marcaNotaImpressa(id);
            }
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // The notes printed before keep their A; the user learns why the others did not print.
        exibirLog(Texto(e), ui::clRed);
    }
    reselecionarDocumentos(selecao);
}

// ---------------------------------------------------------------- cancelling printed notes

void TF_eDoc::BtnCancelaIntegralClick(ui::Component&) {
    cancelarImpressao(0);
}

void TF_eDoc::BtnCancelaFormularioClick(ui::Component&) {
    cancelarImpressao(1);
}

// Shared by both cancel buttons, which differ in the value passed: 0 for "Integral", 1 for
// "Formulário".
void TF_eDoc::cancelarImpressao(int pImprime) {
    data::Query& selecao = *selecionarNFe();
    // Declared outside the try, so the controls are enabled again on every way out, including a
    // "No" to the question, and after the handlers below have run.
    struct Habilita {
        TF_eDoc* tela;
        ~Habilita() { tela->habilitaControlesImpressao(true, false); }
    } habilita{this};
    try {
        verificaSelecaoCancelamento(selecao);
        if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        auto dialogo = std::make_unique<TF_eDocCancelamento>(this);
        F_eDocCancelamento = dialogo.get();
        // Declared after the dialog and therefore destroyed before it, so F_eDocCancelamento is
        // already null when the dialog is freed, even if the cancellation throws.
        struct Libera {
            TF_eDoc* tela;
            ~Libera() { tela->F_eDocCancelamento = nullptr; }
        } libera{this};
        // For companies without NF-e the dialog's print mode becomes the reprint flag of the cancellation.
        dialogo->imprime = pImprime;
        // Both members outlive this call; clearing them keeps an earlier justification or success
        // from being taken for this one's.
        justificativa.clear();
        cancelamento_nota = false;
        habilitaControlesImpressao(false, false);
        gerenciaCancelamento(selecao);
        // The note shown on its own tab now shows who cancelled it; a database cancellation has no protocol.
        if (cancelamento_nota && tabVisivel(TabSheetNFe)) {
            GroupCancelamento->SetVisible(true);
            PnlProtocolo->SetVisible(false);
            GroupCancelamento->SetHeight(50);
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // Reached on failure; an abort is caught above and ends silently, without reselecting or
        // logging.
        reselecionarDocumentos(selecao);
        // A note's failure is already in red, above its box.
        if (!dynamic_cast<const ECancelamentoRegistrado*>(&e)) {
            // The empty entry sets the message apart from what the log already shows.
            exibirLog(QString(), ui::clRed);
            exibirLog(Texto(e), ui::clRed);
        }
    }
}
