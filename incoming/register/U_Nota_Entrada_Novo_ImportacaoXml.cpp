// The register's XML inbox: the result panel, the legend whose colours paint the rows, the rule that
// keeps NF-e and CT-e apart in a selection, and ignoring a document or taking it back.

#include "core/U_DataModule_Library.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

// Builds the lower part of the inbox tab and handles what the user does to its rows. The legend is
// also the colour table of the grid: the cell drawing reads the font colours from the labels, so
// they must exist before a row is painted, and recolouring a label recolours its rows. A tick is
// posted first and then checked against the other ticked rows, walking the same dataset the grid
// shows and returning to the row afterwards. Ignoring a document writes to the database and then
// repeats the search, so the list reflects the stored state.
void TF_Nota_Entrada_Novo::CriaResultadoLegendaImportacao() {
    pnlLegenda = new ui::Panel(this, QStringLiteral("pnlLegenda"), tsImportacaoXML);
    pnlLegenda->SetAlign(ui::alBottom);
    pnlLegenda->SetHeight(24);
    // One row per label. The first member is the address of the form's own pointer, so the loop
    // can both create the label and store it where the drawing code looks for it.
    struct Legenda {
        ui::Label** label;
        const char* nome;
        const char* texto;
        ui::TColor cor;
        int largura;
    };
    // Each label starts where the previous one ends plus a gap of 8: the first at 8 with width 60,
    // the second at 8 + 60 + 8 = 76, the third at 76 + 70 + 8 = 154. A longer caption needs a
    // larger width in its row, and those after it move along.
    int x = 8;
    for (const Legenda& l : {
             Legenda{&lblLegenda, "lblLegenda", "Legenda:", ui::clBlack, 60},
             Legenda{&lblPendente, "lblPendente", "Pendente", ui::clRed, 70},
             Legenda{&lblManifestado, "lblManifestado", "Manifestado", ui::clFuchsia, 90},
             Legenda{&lblManifestadoConfirmado, "lblManifestadoConfirmado", "Manifestado e Confirmado",
                     ui::clGreen, 180},
             Legenda{&lblManifestadoDesconhecimento, "lblManifestadoDesconhecimento",
                     "Manifestado - Desconhecimento ou Operação não realizada", ui::clBlack, 390},
             Legenda{&lblXmlBaixado, "lblXmlBaixado", "XML Baixado", ui::clBlue, 90},
         }) {
        auto* label = new ui::Label(this, QString::fromLatin1(l.nome), pnlLegenda);
        // The captions hold accented letters and are read as UTF-8; the component names are plain
        // ASCII.
        label->SetCaption(QString::fromUtf8(l.texto));
        label->SetBounds(x, 4, l.largura, 16);
        label->SetFontColor(l.cor);
        label->SetFontStyle(ui::fsBold);
        *l.label = label;
        x += l.largura + 8;
    }
    redtResultado = new ui::RichEdit(this, QStringLiteral("redtResultado"), tsImportacaoXML);
    redtResultado->SetAlign(ui::alBottom);
    redtResultado->SetHeight(90);
    redtResultado->SetReadOnly(true);
    redtResultado->SetScrollBars(ui::ssVertical);
}

// Appends at the end, whatever the user has selected in the panel. The pending messages are
// processed before it returns, so other events of the application can run inside this call;
// callers should not leave shared state half changed around it.
void TF_Nota_Entrada_Novo::AdicionaResultado(const QString& texto, ui::TColor cor, ui::FontStyles estilo) {
    // The colour and style apply to the text at the caret, so the caret goes to the end before
    // they are set and the line is added last.
    redtResultado->SetSelStart(redtResultado->GetTextLen());
    redtResultado->SelAttributes.Color = cor;
    redtResultado->SelAttributes.Style = estilo;
    redtResultado->Lines().Add(texto);
    // Shown while a long operation goes on.
    ui::Application::Instance().ProcessMessages();
}

int TF_Nota_Entrada_Novo::ContaSelecionadas() {
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return 0;
    int n = 0;
    // The walk moves the dataset's current record, so its position is kept and restored, and the
    // disabled controls keep the grid still meanwhile.
    const int registro = Q_ImportaXML.RecNo();
    Q_ImportaXML.DisableControls();
    for (Q_ImportaXML.First(); !Q_ImportaXML.Eof(); Q_ImportaXML.Next())
        if (Q_ImportaXML.FieldByName(QStringLiteral("Check"))->AsInteger() == 1) ++n;
    Q_ImportaXML.SetRecNo(registro);
    Q_ImportaXML.EnableControls();
    return n;
}

void TF_Nota_Entrada_Novo::view_ImportacaoXMLCheckChange() {
    // The tick is still in the edit buffer at this point; it is posted before the check below
    // starts moving through the rows. Without an edit in progress there is nothing to post.
    if (Q_ImportaXML.State() == data::dsEdit) Q_ImportaXML.Post();
    ValidaEspecieSelecionada(Q_ImportaXML.FieldByName(QStringLiteral("ESPECIE"))->AsString());
}

// Expects the dataset to stand on the row just ticked, with especie taken from it. If an "NFE" row
// is ticked and the user then ticks a "CTE" one, the walk finds the "NFE" row, and the new tick is
// the one removed. As this runs at each tick, the rows already ticked are all of one kind.
void TF_Nota_Entrada_Novo::ValidaEspecieSelecionada(const QString& especie) {
    const int registro = Q_ImportaXML.RecNo();
    bool misturada = false;
    Q_ImportaXML.DisableControls();
    for (Q_ImportaXML.First(); !Q_ImportaXML.Eof(); Q_ImportaXML.Next()) {
        if (Q_ImportaXML.FieldByName(QStringLiteral("Check"))->AsInteger() == 1 &&
            Q_ImportaXML.FieldByName(QStringLiteral("ESPECIE"))->AsString() != especie) {
            misturada = true;
            break;
        }
    }
    // Back on the row just ticked before any edit; otherwise the tick removed would be that of the
    // row where the walk stopped.
    Q_ImportaXML.SetRecNo(registro);
    if (misturada) {
        Q_ImportaXML.Edit();
        Q_ImportaXML.FieldByName(QStringLiteral("Check"))->SetAsInteger(0);
        Q_ImportaXML.Post();
    }
    // Enabled before the message and the abort, since the abort would otherwise leave the grid
    // disconnected from its data.
    Q_ImportaXML.EnableControls();
    if (misturada) {
        AdicionaResultado(QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), ui::clRed);
        // Ends the event silently; the user has already been told in the panel.
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Novo::view_ImportacaoXMLCustomDrawCell(ui::GridTableView::CustomDrawArgs& a) {
    // Colour and style start from black and plain for each cell, so a combination that matches no
    // branch below is drawn that way.
    a.Canvas.Font.Color = ui::clBlack;
    a.Canvas.Font.Style = 0;
    auto valor = [&a](const char* campo) { return a.FieldValue(QString::fromLatin1(campo)).toString(); };
    const QString mde = valor("MDE");
    const QString xml = valor("XML");
    const QString evento = valor("EVENTO");
    const QString ciencia = valor("CIENCIAOPERACAO_CONFIRMADA");
    // The event may be recorded as a number or as letters, so each test lists both forms.
    auto em = [&evento](std::initializer_list<const char*> codigos) {
        for (const char* c : codigos)
            if (evento == QLatin1String(c)) return true;
        return false;
    };
    const bool manifestado = mde == QLatin1String("Sim") || mde == QLatin1String("Sim/Confirmado");
    // The first matching branch wins. A document that is not authorised is struck out in black,
    // whatever its manifest says.
    if (valor("SITUACAO").toUpper() != QLatin1String("AUTORIZADA")) {
        a.Canvas.Font.Style = ui::fsStrikeOut;
    } else if (mde == QStringLiteral("Não") && xml == QStringLiteral("Não") && ciencia == QLatin1String("N")) {
        a.Canvas.Font.Color = lblPendente->Font().Color;
    } else if (mde == QLatin1String("Sim") && xml == QStringLiteral("Não") && em({"2", "CC"}) &&
               ciencia == QLatin1String("S")) {
        // For example, MDE "Sim", XML "Não", event "2" and acknowledgement "S" arrive here and
        // take the fuchsia of lblManifestado; with event "3" instead, the row takes the black of
        // lblManifestadoDesconhecimento.
        a.Canvas.Font.Color = lblManifestado->Font().Color;
    } else if (mde == QLatin1String("Sim/Confirmado") && xml == QStringLiteral("Não") && em({"1", "CO"}) &&
               ciencia == QLatin1String("S")) {
        a.Canvas.Font.Color = lblManifestadoConfirmado->Font().Color;
    } else if (mde == QLatin1String("Sim") && xml == QStringLiteral("Não") && em({"3", "4", "DO", "OR"}) &&
               ciencia == QLatin1String("S")) {
        a.Canvas.Font.Color = lblManifestadoDesconhecimento->Font().Color;
    } else if (manifestado && xml == QLatin1String("Sim") && ciencia == QLatin1String("S")) {
        // Once the XML is there the event no longer matters: manifested and confirmed rows share
        // this colour.
        a.Canvas.Font.Color = lblXmlBaixado->Font().Color;
    } else if (manifestado && ciencia == QLatin1String("N")) {
        // Manifested but without the acknowledgement confirmed: still shown as pending, whether or
        // not the XML was downloaded.
        a.Canvas.Font.Color = lblPendente->Font().Color;
    }
    // Applied last so that selection overrides the legend colour; the strike-out remains, so a
    // refused document is still recognisable while selected.
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = ui::clNavy;
    }
}

void TF_Nota_Entrada_Novo::MarcaIgnorarImportacao(int valor, const QString& pergunta) {
    // Works on the current row and not on the ticked ones; with no row it returns without a word.
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return;
    // Anything but an explicit Yes leaves the document as it was.
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("UPDATE VELDA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = :valor\n"
                                   " WHERE ID_MDECONSULTARETORNO = :id"));
    Q.ParamByName(QStringLiteral("valor"))->SetAsInteger(valor);
    Q.ParamByName(QStringLiteral("id"))
        ->SetValue(Q_ImportaXML.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value());
    Q.ExecSQL();
    // Committed before the search below, so the list is loaded from the value already stored.
    Data_Base().CommitAtOnce();
    btnLocalizaClick(btnLocaliza);
}

void TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick(ui::Component&) {
    MarcaIgnorarImportacao(
        1, QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"));
}

void TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick(ui::Component&) {
    MarcaIgnorarImportacao(
        0, QStringLiteral("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"));
}

void TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component& sender) {
    btnLocalizaClick(&sender);
    // The two buttons are opposites: with the box ticked only the undo is offered, otherwise only
    // the ignore.
    btnIgnorarImportacao->SetVisible(!cbExibiDocumentosImportacaoXmllgnorada->Checked());
    btnDesfazerIgnorarImportacao->SetVisible(cbExibiDocumentosImportacaoXmllgnorada->Checked());
}
