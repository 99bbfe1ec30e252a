// The recipient manifest of the XML inbox: the document manager's parameters checked, the event chosen
// for the ticked keys and sent to the tax authority through the company's NF-e or CT-e component, each
// accepted event recorded in the manifest history; the history dialog of a key.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "incoming/register/U_HistoricoManifesto.h"
#include "incoming/register/U_Nota_Entrada_ExportarXml.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/register/U_Notas_Destinadas_Mde.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A column the query does not have reads as an empty string instead of raising an error, so
// callers treat a missing column and an empty value alike.
QString Texto(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

// The database's date and time as the events carry it.
// The event's moment: the current instant on the clock of the company's offset (the offset the event
// carries), whatever zone the workstation or the database server is in.
QString DataHoraEvento(const QString& fuso) {
    return rtl::DataHoraNoFuso(fuso);
}

QString CgcEmpresa(int empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    Q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    Q.Open();
    // An unknown company gives an empty string, not an error, so the caller receives no sign that
    // the lookup failed.
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("CGC"))->AsString();
}

void GravaHistorico(const QString& chave, const QString& evento, const QString& retorno) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO,\n"
        "         EVENTO, JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO)\n"
        "  VALUES (VELDA_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :chave, SYSDATE, :evento, NULL, USER, :retorno);\n"
        "END;"));
    Q.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
    Q.ParamByName(QStringLiteral("evento"))->SetAsString(evento);
    Q.ParamByName(QStringLiteral("retorno"))->SetAsString(retorno);
    Q.ExecSQL();
    // Each accepted key is committed on its own, so an error later in the batch does not undo the
    // history of keys already answered.
    Data_Base().CommitAtOnce();
}

// Hides the progress bar when the batch ends, also through an error.
struct BarraProgresso {
    ui::ProgressBar* barra;
    ~BarraProgresso() { barra->SetVisible(false); }
};

}  // namespace

// Reads the parameters again and reports each missing setting in the result box before it throws
// once for all of them. Callers rely on two effects: the exception stops them when something is
// missing, and on success Q_ParametrosEDoc is left open with the current values.
void TF_Nota_Entrada_Novo::VerificaConexaoEDoc() {
    Q_ParametrosEDoc.Close();
    Q_ParametrosEDoc.Open();
    const bool linha = !Q_ParametrosEDoc.IsEmpty();
    // Values are trimmed, so a setting made of spaces counts as missing. Without a parameter row
    // each setting reads as empty, which gives all six warnings and then the exception.
    auto valor = [&](const char* campo) { return linha ? Texto(Q_ParametrosEDoc, campo).trimmed() : QString(); };
    const QString host = valor("XML_HOST");
    const QString porta = valor("XML_PORTA");
    const QString cnpj = linha ? Texto(Q_ParametrosEDoc, "CNPJ") : QString();
    bool completo = true;
    for (const auto& [campo, aviso] : {std::pair{"XML_HOST", "Atenção! Host não configurado!"},
                                       std::pair{"XML_PORTA", "Atenção! Porta não configurada!"},
                                       std::pair{"XML_GRUPO", "Atenção! Grupo não configurado!"},
                                       std::pair{"XML_USUARIO", "Atenção! Usuario não configurado!"},
                                       std::pair{"XML_SENHA", "Atenção! Senha não configurada!"},
                                       std::pair{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}}) {
        if (!valor(campo).isEmpty()) continue;
        AdicionaResultado(QString::fromUtf8(aviso), ui::clRed);
        completo = false;
    }
    if (!completo) throw rtl::Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + cnpj);
    QString endereco = host + QLatin1Char(':') + porta;
    if (!host.startsWith(QLatin1String("http"))) endereco = QStringLiteral("http://") + endereco;
    AdicionaResultado(QStringLiteral("Conectado no e-Doc (") + endereco + QStringLiteral("). CNPJ: ") + cnpj,
                      ui::clBlack);
}

// Checks that something is ticked, verifies the parameters, gathers the keys into the chooser's
// memo, restricts the events to those that fit the batch, and sends only when the dialog is
// confirmed. Refusals are written to the result box and end the method before the dialog is shown.
void TF_Nota_Entrada_Novo::b_mdeClick(ui::Component&) {
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return;
    if (ContaSelecionadas() == 0) {
        AdicionaResultado(QStringLiteral("Nenhuma nota foi selecionada para Manifestar!"), ui::clRed);
        return;
    }
    // This must come before the chooser is filled, since the offset below is read from the query
    // it opens; its exception leaves the method before the dialog exists.
    VerificaConexaoEDoc();
    std::unique_ptr<TF_Notas_Destinadas_Mde> escolha(new TF_Notas_Destinadas_Mde(this));
    // EnviaManifestacao takes the keys, event and justification from the dialog through this
    // global, so it may only be called while the dialog is alive.
    F_Notas_Destinadas_Mde = escolha.get();
    struct Limpa {
        TF_Notas_Destinadas_Mde*& p;
        // The guard is declared after the owning pointer and is therefore destroyed first: the
        // global is null before the dialog is deleted.
        ~Limpa() { p = nullptr; }
    } limpa{F_Notas_Destinadas_Mde};
    escolha->edFuso->SetText(Texto(Q_ParametrosEDoc, "FUSO_HORARIO"));
    // "Data Evento" shows the moment on the company's clock, as the event will carry it.
    escolha->cxDataEvento->SetText(rtl::AgoraNoFuso(escolha->edFuso->Text()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    escolha->Memo1->Lines().Clear();

    // Every ticked row; a batch is of one kind only, and a CT-e batch either disagrees or cancels a
    // disagreement for all of its keys.
    QString especie;
    bool especiesMisturadas = false;
    bool algumDesacordo = false, algumSemDesacordo = false;
    int marcadas = 0;
    // The user's row is remembered because the loop walks the whole inbox. It is restored before
    // the controls are enabled again, so the grid does not show the walk.
    const int registro = Q_ImportaXML.RecNo();
    Q_ImportaXML.DisableControls();
    for (Q_ImportaXML.First(); !Q_ImportaXML.Eof(); Q_ImportaXML.Next()) {
        if (Q_ImportaXML.FieldByName(QStringLiteral("Check"))->AsInteger() != 1) continue;
        ++marcadas;
        escolha->Memo1->Lines().Add(Q_ImportaXML.FieldByName(QStringLiteral("CHAVE"))->AsString());
        const QString tipo = Q_ImportaXML.FieldByName(QStringLiteral("ESPECIE"))->AsString();
        // Each kind is compared with the previous row's and the flag is never reset. NFE, CTE, NFE
        // sets it at the second row and keeps it set, although the last kind equals the first.
        if (!especie.isEmpty() && tipo != especie) especiesMisturadas = true;
        especie = tipo;
        if (tipo == QLatin1String("CTE")) {
            // The comparison ignores case; any other description, including an empty one, counts
            // as having no disagreement.
            if (Q_ImportaXML.FieldByName(QStringLiteral("MDEDESCRICAO"))->AsString().toUpper() ==
                QLatin1String("DESACORDO"))
                algumDesacordo = true;
            else
                algumSemDesacordo = true;
        }
    }
    Q_ImportaXML.SetRecNo(registro);
    Q_ImportaXML.EnableControls();

    redtResultado->Clear();
    // The batch must hold 1 to 50 keys: 50 pass and 51 are refused as a whole, with nothing sent
    // for the first 50.
    if (marcadas == 0 || marcadas > 50) {
        AdicionaResultado(QStringLiteral("Selecione no mímino 1 chave e no máximo 50 chaves."), ui::clRed);
        return;
    }
    if (especiesMisturadas) {
        AdicionaResultado(QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), ui::clRed);
        return;
    }
    if (especie != QLatin1String("CTE")) {
        QStringList itens = escolha->ComboBox1->Items();
        // Only the first four events are offered here, matching the four indexes, 0 to 3, that
        // EnviaManifestacao maps for an NFE key. Changing one list requires changing the other.
        escolha->ComboBox1->SetItems(itens.mid(0, 4));
        escolha->ComboBox1->SetItemIndex(TF_Notas_Destinadas_Mde::evConhecimento);
        escolha->ComboBox1->SetEnabled(true);
    } else {
        if (algumDesacordo && algumSemDesacordo) {
            AdicionaResultado(
                QStringLiteral("As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!"),
                ui::clRed);
            return;
        }
        // The state of the ticked rows decides the event, and the list is then locked so that the
        // user cannot choose one that contradicts it.
        escolha->ComboBox1->SetItemIndex(algumDesacordo ? TF_Notas_Destinadas_Mde::evCancelamentoDesacordo
                                                        : TF_Notas_Destinadas_Mde::evDesacordo);
        escolha->ComboBox1->SetEnabled(false);
    }
    if (escolha->ShowModal() == ui::mrOk) EnviaManifestacao(especie);
}

// Handles the memo's keys one by one: builds the component, sends the event, reads the answer, and
// records it only when accepted. A refused key does not stop the rest, but an exception ends the
// loop, with the keys already recorded staying recorded.
void TF_Nota_Entrada_Novo::EnviaManifestacao(const QString& especie) {
    TF_Notas_Destinadas_Mde& escolha = *F_Notas_Destinadas_Mde;
    ui::ScreenCursorGuard ampulheta(ui::crHourGlass);
    redtResultado->Clear();
    const QStringList chaves = escolha.Memo1->LineList();
    // The maximum is the last index because the position is the zero-based loop counter: 10 keys
    // give a maximum of 9, reached at the last key.
    ProgressBar1->SetMax(int(chaves.size()) - 1);
    ProgressBar1->SetVisible(true);
    BarraProgresso barra{ProgressBar1};
    const int empresa = EmpresaSelecionada();
    const int item = escolha.ComboBox1->ItemIndex();
    for (int i = 0; i < chaves.size(); ++i) {
        const QString chave = chaves.at(i).trimmed();
        if (chave.isEmpty()) continue;
        ProgressBar1->SetPosition(i);
        // The moment is taken for each key, so in a long batch every event carries its own sending
        // time and not that of the batch's start.
        const QString dataHora = DataHoraEvento(escolha.edFuso->Text());
        QString resposta, evento;
        // A fresh result object per key keeps the status of one answer from being read as that of
        // the next.
        TRetornoManager retorno;
        bool aceito = false;
        if (especie == QLatin1String("NFE")) {
            // The chooser's items and the event types the authority knows.
            static const int kTipos[] = {2, 1, 3, 4};
            // With no event chosen the index is -1; the test also keeps the table access below
            // within its four entries.
            if (item < 0 || item > 3) continue;
            // The list order differs from the type numbers: index 0 sends type 2, index 1 sends
            // type 1, and 2 and 3 send 3 and 4. The history stores the type sent, not the index.
            const int tipo = kTipos[item];
            // Only these two events carry the typed justification; for the others the memo's text
            // is ignored and an empty string is sent.
            const QString justificativa = (item == TF_Notas_Destinadas_Mde::evDesconhecimento ||
                                           item == TF_Notas_Destinadas_Mde::evOperacaoNaoRealizada)
                                              ? escolha.Memo2->Text()
                                              : QString();
            AdicionaResultado(QStringLiteral("Chave: ") + chave, ui::clBlack);
            AdicionaResultado(QStringLiteral("Enviando MDe a Sefaz..."), ui::clBlue);
            std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(empresa));
            resposta = nfe->EnviarManifestacaoDestinatario(tipo, chave, CgcEmpresa(empresa), justificativa,
                                                           dataHora, 1, QString(), QStringLiteral("91"));
            LeRetornoConsultaSituacao(resposta, retorno);
            // Either of these two codes counts as accepted and leads to a history record. Any
            // other, including an empty status from an unread answer, is treated as a refusal.
            aceito = retorno.situacao == QLatin1String("135") || retorno.situacao == QLatin1String("573");
            evento = QString::number(tipo);
        } else if (especie == QLatin1String("CTE") && item == TF_Notas_Destinadas_Mde::evDesacordo) {
            std::unique_ptr<edocs::TspdCTe> cte(CriaComponenteCTe(empresa));
            // The offset is appended to the moment here, while the NF-e call above passes the
            // moment without it. With an offset of "-03:00" the text sent ends in "-03:00".
            resposta = cte->EnviarDesacordo(chave, dataHora + escolha.edFuso->Text(), QStringLiteral("01"),
                                            escolha.Memo2->Text());
            LeRetornoEvento(resposta, retorno);
            aceito = retorno.situacao == QLatin1String("135") || retorno.situacao == QLatin1String("631");
            evento = QStringLiteral("X");
        } else {
            // The cancellation of a disagreement is not sent from here.
            continue;
        }
        const QString linha =
            QStringLiteral("Manifesto da Chave ") + chave + QStringLiteral(" - ") + retorno.descricaoSituacao +
            QStringLiteral("!");
        if (!aceito) {
            AdicionaResultado(linha, ui::clRed);
            continue;
        }
        // The history is written before the green line is shown, so the user sees success only for
        // a key whose record was saved.
        GravaHistorico(chave, evento, resposta);
        AdicionaResultado(linha, ui::clGreen);
    }
}

void TF_Nota_Entrada_Novo::btnExportarXMLClick(ui::Component&) {
    TF_Nota_Entrada_ExportarXml::Abre(*this);
}

bool TF_Nota_Entrada_Novo::view_ImportacaoXMLMDeGetProperties() {
    if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty()) return false;
    const QString mde = Q_ImportaXML.FieldByName(QStringLiteral("MDE"))->AsString();
    // The match is exact, including case; any other text, like a closed or empty inbox, gives
    // false.
    return mde == QLatin1String("Sim") || mde == QLatin1String("Sim/Confirmado");
}

void TF_Nota_Entrada_Novo::AbreHistoricoManifesto(const QString& chave, bool sincronizar) {
    std::unique_ptr<TF_HistoricoManifesto> historico(new TF_HistoricoManifesto(this));
    // The button is shown only when the caller asks for synchronisation, and this is settled
    // before the dialog opens. The dialog is destroyed as soon as Abre returns.
    historico->B_Grava->SetVisible(sincronizar);
    historico->Abre(chave);
}
