// Invoiced-notes list: adding, changing and deleting note rows through the note detail, the guards of
// the list's note query, the volume dialog and the body observations.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_AtualizaObservacaoNota.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/invoiced/U_Nota_Faturada_Volumes.h"

namespace {

// Lets the user add, change and delete notes through the note detail, and guards the list's query
// while that happens. The buttons write an audit line and hand Q_Nota_Fiscal to the detail; the
// query's events then fill the defaults of a new row, check it before saving and clean up
// dependent rows around a deletion. Two fields link the halves: novo_registro allows an insert,
// and numero_nota carries the key of the note being deleted. Refusals show a message and abort,
// which stops the operation under way. Companies in the "FRIG" or "SOAP" business lines get extra
// defaults and extra clean-up.
const QString kFormulario = QStringLiteral("F_Nota_Faturada");

// Returns the first column of the first row, or an invalid QVariant when there is no row. Callers
// rely on the conversions of that invalid value: toString() gives an empty text and toLongLong()
// gives 0. Values are bound as parameters by name, so each name in the list must occur in the SQL.
QVariant ValorConsulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) Q.ParamByName(QLatin1String(nome))->SetValue(valor);
    Q.Open();
    return Q.IsEmpty() ? QVariant() : Q.Fields(0)->Value();
}

// Counterpart of ValorConsulta for statements without a result. It neither starts nor commits a
// transaction; that is left to whoever is running one on Data_Base().
void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) Q.ParamByName(QLatin1String(nome))->SetValue(valor);
    Q.ExecSQL();
}

// Blanks count as not filled, but "0" counts as filled, so callers that treat key 0 as "none" test
// for zero themselves.
bool Preenchido(const data::Field* f) {
    return !f->IsNull() && !f->AsString().trimmed().isEmpty();
}

// Never returns: the abort leaves the calling event, so code after a refused check can take the
// checked condition as met.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

}  // namespace

void TF_Nota_Faturada::AuditaEdicao(const QString& texto, const QString& acao) {
    GravaLogAuditoria(texto + QStringLiteral(" - Usuário: ") + UsuarioAtual() + QStringLiteral(" - Data: ") +
                          DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")),
                      acao, kFormulario);
}

// A "FRIG"/"SOAP" list already distributed takes no new note.
void TF_Nota_Faturada::TravaAdicaoDistribuida() {
    // Without the invoicing screen, as on the stand-alone notes screen, the session's company is
    // used.
    const double empresa = F_Faturamento ? F_Faturamento->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                         : EmpresaAtual();
    // This only disables the button and never enables it again. Without the invoicing screen there
    // is no distributed flag to read, so nothing is locked.
    if (EmpresaFrigOuSoap(empresa) && F_Faturamento && F_Faturamento->distribuido) b_Adiciona->SetEnabled(false);
}

// ---- Actions ------------------------------------------------------------------------------------------

void TF_Nota_Faturada::b_AdicionaClick(ui::Component&) {
    AuditaEdicao(QStringLiteral("(Inclusão)"), QStringLiteral("insert"));
    // Must be set before NovoRegistro, because Q_Nota_FiscalBeforeInsert aborts any insert while
    // it is not 1.
    novo_registro = 1;
    // Only this action may start a note row; the flag does not outlive it.
    struct Volta {
        int& flag;
        // Runs on every way out, including an abort raised by one of the guards, so a refused note
        // does not leave inserting open.
        ~Volta() { flag = 0; }
    } volta{novo_registro};
    F_Faturamento_Nota_Saida->NovoRegistro(&Q_Nota_Fiscal);
    Ativa_Query(RomaneioSelecionado());
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(ui::Component&) {
    if (Q_Nota_Fiscal.IsEmpty()) return;
    // Logs the number and total as they stand before the change; Q_Nota_FiscalAfterPost logs the
    // saved ones.
    AuditaEdicao(QStringLiteral("(Alteração) - Nota Saída: ") +
                     Q_Nota_Fiscal.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() + QStringLiteral(" - Valor Total: ") +
                     Q_Nota_Fiscal.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
                 QStringLiteral("update"));
    F_Faturamento_Nota_Saida->AlteraRegistro(&Q_Nota_Fiscal);
    Ativa_Query(RomaneioSelecionado());
    // Comes after the list is reloaded, so a distributed list still ends up with adding disabled.
    TravaAdicaoDistribuida();
    CalculaPeso();
}

void TF_Nota_Faturada::b_excluirClick(ui::Component&) {
    if (Q_Nota_Fiscal.IsEmpty()) return;
    AuditaEdicao(QStringLiteral("(Exclusão) - Nota Saída: ") +
                     Q_Nota_Fiscal.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString(),
                 QStringLiteral("delete"));
    // Kept before the deletion because Q_Nota_FiscalAfterDelete needs this key when the row is
    // already gone from the query.
    numero_nota = Q_Nota_Fiscal.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    F_Faturamento_Nota_Saida->ExcluiRegistro(&Q_Nota_Fiscal);
    TravaAdicaoDistribuida();
    CalculaPeso();
}

void TF_Nota_Faturada::b_volumesClick(ui::Component&) {
    if (Q_Nota_Fiscal.IsEmpty()) return;
    auto* volumes = new TF_Nota_Faturada_Volumes(this);
    // Frees the dialog through Free() even when editing the volumes throws.
    std::unique_ptr<TF_Nota_Faturada_Volumes, void (*)(TF_Nota_Faturada_Volumes*)> guarda(
        volumes, [](TF_Nota_Faturada_Volumes* f) { f->Free(); });
    volumes->Create();
    volumes->AlteraRegistro(&Q_Nota_Fiscal);
}

void TF_Nota_Faturada::SpeedButton2Click(ui::Component&) {
    if (Q_Nota_Fiscal.IsEmpty()) return;
    auto* dialogo = new TF_AtualizaObservacaoNota(this);
    std::unique_ptr<TF_AtualizaObservacaoNota, void (*)(TF_AtualizaObservacaoNota*)> guarda(
        dialogo, [](TF_AtualizaObservacaoNota* f) { f->Free(); });
    dialogo->Create();
    dialogo->ShowModal();
}

// ---- Guards of the note query ------------------------------------------------------------------------

void TF_Nota_Faturada::Q_Nota_FiscalBeforeInsert(data::Dataset&) {
    // A note row starts only through "&Adiciona" (not from the grid).
    if (novo_registro != 1) rtl::Abort();
}

// Fills the defaults of a row started by b_AdicionaClick, before the user types anything. The key
// and the loading list are set here, so the later checks and deletions can identify the note.
void TF_Nota_Faturada::Q_Nota_FiscalAfterInsert(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    const double empresa = EmpresaDoRomaneio();
    const QDate hoje = DataHoraServidor().date();
    campo("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(ProximoSequencial(QStringLiteral("velda_mat.sq_nota_saida")));
    campo("SEQUENCIAL_ROMANEIO")->SetAsFloat(RomaneioSelecionado());
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    campo("ESPECIE")->SetAsString(QStringLiteral("NF"));
    // The series has to be set before the numbering below, which searches by it. With the
    // parameters closed it is left empty.
    campo("SERIE")->SetAsString(Q_Parametros.Active() ? Q_Parametros.FieldByName(QStringLiteral("SERIE"))->AsString()
                                                      : QString());
    campo("FRETE")->SetAsFloat(0);
    campo("SITUACAO")->SetAsString(QStringLiteral("G"));
    campo("BOLETO")->SetAsString(QStringLiteral("Não"));
    campo("DUPLICATA")->SetAsString(QStringLiteral("Não"));
    // An invalid QTime next to a valid date becomes midnight, so both dates are stored without a
    // time of day.
    campo("DATA_EMISSAO")->SetAsDateTime(QDateTime(hoje, QTime()));
    campo("DATA_SAIDA")->SetAsDateTime(QDateTime(hoje, QTime()));
    campo("ALIQUOTA_FRETE")->SetAsFloat(0);
    if (EmpresaFrigOuSoap(empresa)) {
        // Suggests the next number within the series: a highest number of 1520 gives 1521. MAX
        // returns a row holding NULL when the series has no notes, hence the null test besides the
        // validity test, and numbering then starts at 1.
        const QVariant maior = ValorConsulta(
            QStringLiteral("SELECT MAX(NOTA_SAIDA) FROM VELDA_MAT.NOTA_SAIDA WHERE SERIE = :serie"),
            {{"serie", campo("SERIE")->AsString()}});
        campo("NOTA_SAIDA")->SetAsFloat(maior.isValid() && !maior.isNull() ? maior.toDouble() + 1 : 1);
        campo("SEQUENCIAL_TRANSPORTADORA")
            ->SetValue(BuscaValorCampo(QStringLiteral("velda_ven.parametros"), QStringLiteral("sequencial_transportadora"),
                                       QStringLiteral("codigo_empresa"), empresa));
        // Zero stands for "no order": Q_Nota_FiscalBeforePost then skips the checks that depend on
        // an order.
        campo("SEQUENCIAL_PEDIDO")->SetAsFloat(0);
        campo("ESPECIE_VOLUMES")->SetAsString(QStringLiteral("CARNE BOVINA"));
    }
}

// Completes and checks the row before it is saved. Values derived from the order are written first
// and refusals come in between and after them, so a refused row may already hold the new slip,
// trade bill or payment condition values; they are worked out again on the next attempt.
void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->Value();
    // Both null and 0 mean that the note has no order.
    const bool temPedido = Preenchido(campo("SEQUENCIAL_PEDIDO")) && campo("SEQUENCIAL_PEDIDO")->AsFloat() != 0;

    // 1. Slip or trade bill by the order's billing species.
    const QString tipo =
        temPedido ? ValorConsulta(QStringLiteral("SELECT E.TIPO FROM VELDA_VEN.PEDIDO P, VELDA_FIN.ESPECIE_COBRANCA E\n"
                                                 " WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                                 "   AND P.SEQUENCIAL_PEDIDO = :pedido"),
                                  {{"pedido", pedido}})
                        .toString()
                  : QString();
    // Both flags are overwritten at each save, whatever they held. "CO" gives slip Sim and trade
    // bill Não, "CA" gives the reverse, and any other type or a note without an order gives Não
    // for both.
    campo("BOLETO")->SetAsString(tipo == QLatin1String("CO") ? QStringLiteral("Sim") : QStringLiteral("Não"));
    campo("DUPLICATA")->SetAsString(tipo == QLatin1String("CA") ? QStringLiteral("Sim") : QStringLiteral("Não"));

    // 2. A fiscal seal already printed on another note.
    const bool seloFiscal =
        Q_Parametros.Active() && Q_Parametros.FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1;
    // Checked only when an existing row is changed, not when one is inserted, and only if the
    // company's parameters turn fiscal seals on.
    if (seloFiscal && d.State() == data::dsEdit && Preenchido(campo("SELO_FISCAL"))) {
        // The note's own key is left out of the count, so saving a printed note again does not
        // clash with its own seal.
        const QVariant impressa = ValorConsulta(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND SELO_FISCAL = :selo\n"
                           "   AND SEQUENCIAL_NOTA_SAIDA <> :nota"),
            {{"selo", campo("SELO_FISCAL")->AsString()}, {"nota", campo("SEQUENCIAL_NOTA_SAIDA")->Value()}});
        if (impressa.toLongLong() > 0)
            Recusa(QStringLiteral("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "),
                   ui::mtInformation);
    }

    // 3. The payment condition typed on the detail, for a representative who buys for resale.
    const QString condicao = F_Faturamento_Nota_Saida ? F_Faturamento_Nota_Saida->Edit3->Text().trimmed() : QString();
    // A condition already on the row is never replaced by the typed code.
    const bool semCondicao = !Preenchido(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")) ||
                             campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat() == 0;
    if (temPedido && semCondicao && !condicao.isEmpty() && condicao != QLatin1String("0")) {
        // Counts a match only when the order's representative and client are the same entity and
        // the representative's commission type has COMPOSICAO 'R'.
        const QVariant revenda = ValorConsulta(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P, VELDA_FIN.REPRESENTANTE R, VELDA_FIN.CLIENTE C,\n"
                           "       VELDA_FIN.TIPO_COMISSAO T\n"
                           " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
                           "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND R.ID_ENTIDADE = C.ID_ENTIDADE\n"
                           "   AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND T.COMPOSICAO = 'R'"),
            {{"pedido", pedido}});
        // The detail holds the condition's code while the row stores its key, so the code is
        // translated here.
        if (revenda.toLongLong() > 0)
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
                ->SetValue(ValorConsulta(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                                        " WHERE CODIGO_CONDICAO_PAGAMENTO = :codigo"),
                                         {{"codigo", condicao}}));
    }

    // 4. The order must be one of the loading list's.
    if (temPedido) {
        const QVariant romaneio = ValorConsulta(
            QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :pedido"),
            {{"pedido", pedido}});
        // An order that does not exist and an order without a loading list are refused just like
        // one that belongs to another list.
        if (!romaneio.isValid() || romaneio.isNull() || romaneio.toDouble() != RomaneioSelecionado())
            Recusa(QStringLiteral("O Pedido digitado não consta no Romaneio a ser Faturado !"), ui::mtInformation);
    }

    // A blocked client cannot be saved, whichever way it reached the row.
    if (Preenchido(campo("CODIGO_CLIENTE")) && ClienteBloqueado(campo("CODIGO_CLIENTE")->AsFloat()))
        Recusa(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"), ui::mtError);

    // A note without number is refused instead of vanishing after the save.
    if (!Preenchido(campo("NOTA_SAIDA")))
        Recusa(QStringLiteral("É necessário informar o Número da Nota! Por favor, verifique!"), ui::mtInformation);
}

// Runs after inserts and changes alike, so a new note leaves two lines: the one from
// b_AdicionaClick and this one.
void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(data::Dataset& d) {
    AuditaEdicao(QStringLiteral("(Gravação) -  Nota Saída: ") + d.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString() +
                     QStringLiteral(" - Valor Total: ") + d.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsString(),
                 QStringLiteral("update"));
}

// The deletions below run inside the detail's delete transaction: a failed delete keeps them all.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete(data::Dataset& d) {
    const double empresa = d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // For other business lines nothing is deleted here.
    if (!EmpresaFrigOuSoap(empresa)) return;
    const QVariant nota = d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    Executa(QStringLiteral("DELETE FROM VELDA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :romaneio\n"
                           "   AND SEQUENCIAL_NOTA_SAIDA = :nota"),
            {{"romaneio", RomaneioSelecionado()}, {"nota", nota}});
    // The titles are found through the relationship rows, so this must run before those are
    // deleted. In the reverse order the subquery would find nothing and the titles would stay
    // behind.
    Executa(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN\n"
                           "  (SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER\n"
                           "    WHERE SEQUENCIAL_NOTA_SAIDA = :nota)"),
            {{"nota", nota}});
    Executa(QStringLiteral("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota"),
            {{"nota", nota}});
}

// Releases the lots tied to the deleted note in zizevidi or distributed lists. The dataset no
// longer stands on that note, so the company comes from the loading list and the key from
// numero_nota, which b_excluirClick set.
void TF_Nota_Faturada::Q_Nota_FiscalAfterDelete(data::Dataset&) {
    const double empresa = EmpresaDoRomaneio();
    if (!EmpresaFrigOuSoap(empresa) || !ListaZizevidiOuDistribuida()) return;
    // Clears the flag and the item link together, so a released lot does not keep pointing at an
    // item of the deleted note.
    Executa(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                           " WHERE DISTRIBUIDO = 1\n"
                           "   AND ID_ITEM_SAIDA_PRODUTO IN (SELECT ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_SAIDA_PRODUTO\n"
                           "                                  WHERE SEQUENCIAL_NOTA_SAIDA = :nota)"),
            {{"nota", numero_nota}});
}
