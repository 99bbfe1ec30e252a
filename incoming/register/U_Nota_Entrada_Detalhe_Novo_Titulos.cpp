// TF_Nota_Entrada_Detalhe_Novo: the payable titles of the note ("Fin&anceiro"): adding what is left to pay
// (the carrier's freight plan written at once, all or nothing), changing and removing titles, and the
// buttons' rules.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Dereferences F_Nota_Entrada_Novo with no test, so the note's form must exist before anything
// here is called. Q_Titulo_PagarAfterScroll tests the pointer first for this reason.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Reads the note's current row at the moment of the call. Code that needs a value to stay the same
// across a save or a reopened list takes a copy first, as the click handlers do with the note's
// key.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

QVariant Valor(const QString& sql, const std::vector<std::pair<const char*, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Runs the statement without committing. The callers group several of these and then call
// CommitAtOnce themselves, so a new caller has to do the same.
void Executa(const QString& sql, const std::vector<std::pair<const char*, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// The carrier's plan for the note, one row per installment (GERA_TITULO_FRETE_AUTO on every row).
const char* const kVerificaTransportadora =
    "SELECT CASE WHEN NVL(C.FRETE, 0) = 1 AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0\n"
    "             AND (SELECT NVL(MAX(UTILIZA_FECHAMENTO_FIN_FRETE), 0) FROM VELDA.CONFIG_VELDA) = 1\n"
    "            THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,\n"
    "       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,\n"
    "       (SELECT MAX(P2.NUMERO) FROM VELDA_VEN.TRANSP_PARAMETROS_PARCELAS P2\n"
    "         WHERE P2.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS) ULTIMA_PARCELA\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  LEFT JOIN VELDA_VEN.TRANSP_PARAMETROS_PARCELAS P ON P.ID_TRANSP_PARAMETROS_REGRAS = T.ID_TRANSP_PARAMETROS_REGRAS\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
    " ORDER BY P.NUMERO";

}  // namespace

// Binds the note's key afresh on each call, so the list follows the note now on the form.
// Reopening loses the selected row: whoever needs a certain title afterwards must locate it again,
// as AbreEditorNovoTitulo does before a deletion.
void TF_Nota_Entrada_Detalhe_Novo::ReabreTitulosPagar() {
    Q_Titulo_Pagar.Close();
    Q_Titulo_Pagar.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Titulo_Pagar.Open();
}

// Decides the change and remove buttons for the row the cursor is on. With the note in situation
// F, or with no note open, it returns without touching them, so they keep the state given
// elsewhere.
void TF_Nota_Entrada_Detalhe_Novo::Q_Titulo_PagarAfterScroll() {
    if (!F_Nota_Entrada_Novo || !Nota().Active() || Campo("SITUACAO")->AsString() == QLatin1String("F")) return;
    const bool linha = Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty();
    // A value of 1 here blocks both changing and removing, whatever the row. The same test is
    // repeated wherever these buttons are switched back on.
    const bool livre = v_credito_icms_ativo_permanente != 1;
    b_modifica_vencimento->SetEnabled(linha && livre);
    // A withheld-tax title goes with its tax line, not from this list.
    b_exclui_vencimento->SetEnabled(linha && livre &&
                                    Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->IsNull());
}

// The cases are tested in order of strength. vObrigatorioTituloPagar at 2 turns off all three
// buttons and ends there, even for a contract expense. With contrato_despesa at 1 only changing an
// existing title stays possible. In the remaining cases the buttons are left as they were.
void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
    if (vObrigatorioTituloPagar == 2) {
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->SetEnabled(false);
        return;
    }
    if (contrato_despesa != 1) return;
    const bool titulos = Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty();
    b_add_vencimento->SetEnabled(false);
    b_exclui_vencimento->SetEnabled(false);
    b_modifica_vencimento->SetEnabled(titulos && v_credito_icms_ativo_permanente != 1);
}

// Takes only the first column of the first row, which is enough because the flag is the same on
// each installment row. It is 1 only when the note's category has FRETE 1, the carrier has a rule
// and the general configuration turns the feature on. The left joins keep a row for a supplier
// that is no carrier, and that row yields 0.
int TF_Nota_Entrada_Detalhe_Novo::GeraTituloFreteAuto() {
    return Valor(QString::fromUtf8(kVerificaTransportadora), {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}}).toInt();
}

// The number is composed by the database procedure from the note, the company's COMPLEMENTO_TITULO
// setting and the complement passed in. This method only carries the values there and the text
// back.
QString TF_Nota_Entrada_Detalhe_Novo::NumeroTitulo(const QVariant& numeroComplemento) {
    const QVariant complemento =
        Valor(QStringLiteral("SELECT COMPLEMENTO_TITULO FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :empresa"),
              {{"empresa", Campo("CODIGO_EMPRESA")->Value()}});
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_FIN.COMPLEMENTO_TITULO(P_SEQUENCIAL_NOTA_ENTRADA => :P_SEQUENCIAL_NOTA_ENTRADA,\n"
        "                               P_COMPLEMENTO_TITULO => :P_COMPLEMENTO_TITULO,\n"
        "                               p_numero_complemento => :p_numero_complemento,\n"
        "                               P_COMPLEMENTO_TITULO_NUMERO => :P_COMPLEMENTO_TITULO_NUMERO);\n"
        "END;"));
    q.ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.ParamByName(QStringLiteral("P_COMPLEMENTO_TITULO"))->SetValue(complemento);
    q.ParamByName(QStringLiteral("p_numero_complemento"))->SetValue(numeroComplemento);
    // The output parameter needs its direction and type set before ExecSQL, since no value is
    // bound to it from which a type could be taken. The result is read from the same object after
    // the call.
    data::Param* saida = q.ParamByName(QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"));
    saida->SetParamType(data::ptOutput);
    saida->SetDataType(data::ftString);
    q.ExecSQL();
    return saida->AsString();
}

// Looks for the company where the title is payable in three steps, and the first one found wins:
// the setting of the current company, then the user's lowest billing location for the note's
// company, then the current company itself. The result therefore has a fallback even where nothing
// is configured.
QVariant TF_Nota_Entrada_Detalhe_Novo::EmpresaLocalTitulo() {
    const QVariant parametro = Valor(
        QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
        {{"empresa", EmpresaAtual()}});
    // Both tests are needed: the query may return no row, or a row whose column is empty. Either
    // one moves on to the next step.
    if (parametro.isValid() && !parametro.isNull()) return parametro;
    // MIN returns one row even when the user has no location, so a missing location shows up here
    // as a null and not as an empty result.
    const QVariant cobranca = Valor(QStringLiteral("SELECT MIN(CODIGO_EMPRESA_LOCAL) FROM VELDA_FIN.PARAMETRO_LOCAL_COBRANCA\n"
                                                   " WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :empresa"),
                                    {{"empresa", Campo("CODIGO_EMPRESA")->Value()}});
    if (cobranca.isValid() && !cobranca.isNull()) return cobranca;
    return EmpresaAtual();
}

// The inner join makes the count 0 both when the user lacks the right to the category's title kind
// and when the category has no kind at all. Either case stops the freight plan before anything is
// written.
bool TF_Nota_Entrada_Detalhe_Novo::EspecieCategoriaPermitida() {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                                "  JOIN VELDA_FIN.ESPECIE_TITULO_USUARIO E ON E.ID_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\n"
                                " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria AND E.USUARIO = UPPER(TRIM(USER))"),
                 {{"categoria", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}})
               .toInt() > 0;
}

// Writes one title per installment of the carrier's rule, all inside one transaction. Each pass
// draws a key, inserts the title and has its cost generated; a failure in any pass undoes the
// earlier ones. The caller has already made sure that the balance exceeds the withheld amount.
void TF_Nota_Entrada_Detalhe_Novo::GeraParcelasFrete(double saldo, double retido, const QVariant& fornecedor,
                                                     const QVariant& empresaLocal) {
    if (!EspecieCategoriaPermitida()) {
        Aviso(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        rtl::Abort();
    }
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    data::Query parcelas(&Data_Base(), "Q_VerificaTransportadora");
    parcelas.SQL().SetText(QString::fromUtf8(kVerificaTransportadora));
    parcelas.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    parcelas.Open();
    const QDate entrada = Campo("DATA_ENTRADA")->AsDateTime().date();
    const QVariant especie =
        Valor(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :empresa"),
              {{"empresa", Campo("CODIGO_EMPRESA")->Value()}});
    // An empty complement goes to the numbering procedure as 0. AbreEditorNovoTitulo passes the
    // field as it stands instead.
    QVariant complemento = Campo("NUMERO_COMPLEMENTO")->Value();
    if (complemento.isNull() || complemento.toString().isEmpty()) complemento = 0;
    // The withheld amount is deducted once: the shares split what is left after it.
    const double aPagar =
        ArredondaDecimais(2, hostdb::decimal::sub(ArredondaDecimais(2, saldo), ArredondaDecimais(2, retido)));
    // A transaction is started only if none is open. When one is already open the installments
    // join it, so the commit or rollback at the end also settles the work that was pending on
    // entry.
    const bool abriu = !Data_Base().InTransaction();
    if (abriu) Data_Base().StartTransaction();
    try {
        double acumulado = 0;
        // ULTIMA_PARCELA is the highest installment number of the rule and is the same on each
        // row, so it can be read before the loop. The rows come ordered by number, which puts the
        // installment that takes the remainder last.
        const int ultima = parcelas.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsInteger();
        for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
            const int numero = parcelas.FieldByName(QStringLiteral("NUMERO"))->AsInteger();
            double parcela;
            // Rounding each share to cents can leave the sum off by a few, so the last installment
            // takes what remains instead of its percentage. With a balance of 1000.00 and 100.00
            // withheld, 900.00 is split: two shares of 33.33% give 299.97 each, acumulado reaches
            // 599.94 and the last one becomes 300.06. A plan with a single installment gets the
            // whole amount.
            if (numero != ultima) {
                parcela = ArredondaDecimais(2, parcelas.FieldByName(QStringLiteral("PERCENTUAL"))->AsFloat() * aPagar / 100);
                acumulado = ArredondaDecimais(2, hostdb::decimal::add(acumulado, parcela));
            } else {
                parcela = ArredondaDecimais(2, hostdb::decimal::sub(aPagar, acumulado));
            }
            const double chave = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR"));
            // Overwritten on each pass, so after the loop it holds the key of the last
            // installment. VinculaCompensacaoTitulo later ties the compensated receivables to that
            // title.
            tituloGerado = chave;
            // Due days count from the note's entry date, not from its issue date. The entry date
            // is also what is stored as the title's own issue date.
            const QDate vencimento = entrada.addDays(parcelas.FieldByName(QStringLiteral("DIAS_VENCIMENTO"))->AsInteger());
            data::Query Q_GeraTituloPagar(&Data_Base(), "Q_GeraTituloPagar");
            // :DATA_VENCIMENTO stands for both the original and the current due date, so a new
            // title starts with the two equal. Fines, interest, discounts and the paid amount all
            // start at 0.
            Q_GeraTituloPagar.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO,\n"
                "  DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA,\n"
                "  CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS, DESCONTO_DIARIO,\n"
                "  JUROS_MULTA, JUROS_MORA, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, NUMERO_TITULO_BANCO)\n"
                "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO, :DATA_VENCIMENTO,\n"
                "  :VALOR, :NUMERO_TITULO, :CODIGO_EMPRESA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL, 0, 0, 0, 0, 0, 0, 0,\n"
                "  0, 0, :SEQUENCIAL_ESPECIE_TITULO, 'M', :CODIGO_INDICE, '.')"));
            Q_GeraTituloPagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
            Q_GeraTituloPagar.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetValue(fornecedor);
            Q_GeraTituloPagar.ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(entrada, QTime()));
            Q_GeraTituloPagar.ParamByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDateTime(vencimento, QTime()));
            Q_GeraTituloPagar.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(parcela);
            // Asked once per installment, after the earlier ones have been inserted in the same
            // transaction. The complement passed is the same each time, so any difference between
            // the numbers comes from the procedure.
            Q_GeraTituloPagar.ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(NumeroTitulo(complemento));
            Q_GeraTituloPagar.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
            Q_GeraTituloPagar.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota);
            Q_GeraTituloPagar.ParamByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(empresaLocal);
            Q_GeraTituloPagar.ParamByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->SetValue(especie);
            Q_GeraTituloPagar.ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(Campo("CODIGO_INDICE")->Value());
            Q_GeraTituloPagar.ExecSQL();
            // Only installment 1 of a plan with more than one is approved on the spot, and only
            // under criterion S. With three installments the first is set to A and the other two
            // get just their cost; a plan of a single installment is not approved here.
            const bool aprovada = parcelas.FieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"))->AsString() ==
                                      QLatin1String("S") &&
                                  numero == 1 && ultima > 1;
            // The cost is generated for both cases, and only after the title's row exists, because
            // the package receives its key. The approving variant adds the status update, enclosed
            // between switching replication mode on and off.
            data::Query bloco(&Data_Base());
            bloco.SQL().SetText(
                aprovada ? QStringLiteral("BEGIN\n"
                                          "  VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, :titulo);\n"
                                          "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                                          "  UPDATE VELDA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'\n"
                                          "   WHERE SEQUENCIAL_TITULO_PAGAR = :titulo AND SITUACAO_APROVACAO <> 'A';\n"
                                          "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                                          "END;")
                         : QStringLiteral("BEGIN\n"
                                          "  VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:nota, :titulo);\n"
                                          "END;"));
            bloco.ParamByName(QStringLiteral("nota"))->SetValue(nota);
            bloco.ParamByName(QStringLiteral("titulo"))->SetAsFloat(chave);
            bloco.ExecSQL();
        }
        if (Data_Base().InTransaction()) Data_Base().Commit();
    } catch (...) {
        // The exception is thrown again after the rollback, so the click that started this also
        // stops and does not go on to link compensations to a title that was undone.
        if (Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
    ReabreTitulosPagar();
    Q_Titulo_Pagar.Last();
}

// Adds what is still to be paid on the note. The order matters: validations, saving the note,
// linking advances, measuring the balance, offering compensation, deducting withheld taxes, and
// only then creating the titles. Each step reads from the database what the previous one wrote, so
// moving one changes the amount of the title.
void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(ui::Component&) {
    if (!b_add_vencimento->Enabled()) return;
    verificaDivergenciaRateioItem();
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // A refusal here comes before Grava, so the note has not been saved by this click. The
    // warnings further down return after the save, and the note stays saved with any advances
    // linked so far.
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(nota.toDouble())) return;
    flag = QStringLiteral("Adiciona");
    data::Query& n = Nota();
    // The note is put in edit state before Grava, and put back in it afterwards if the save left
    // that state, so that the screen stays editable.
    if (n.State() != data::dsEdit && n.State() != data::dsInsert) n.Edit();
    Grava();
    if (n.State() != data::dsEdit) n.Edit();
    // Sums the amounts linked to the note in VENCIMENTOS_NOTA, querying again at each call. With
    // semRetencao true, titles born from a tax line are left out, because the withheld tax is
    // deducted separately further down.
    const auto pago = [&](bool semRetencao) {
        return Valor(semRetencao ? QStringLiteral("SELECT NVL(SUM(VN.VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
                                                  "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR\n"
                                                  " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL")
                                 : QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                                                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"),
                     {{"nota", nota}})
            .toDouble();
    };
    // A note with a zero total is normally refused below. For an ICMS transfer the amount comes
    // from ValorNotaTransferenciaICMS instead, and from here on that figure plays the part of the
    // note's total.
    double total = Campo("VALOR_TOTAL")->AsFloat();
    if (ComparaDecimais(2, total, 0) == 0 && NFE_transferenciaICMS == 1)
        total = ValorNotaTransferenciaICMS(nota.toDouble());
    // Advances are offered only while the linked amounts, tax titles included, fall short of the
    // total.
    if (ComparaDecimais(2, pago(false), total) < 0) IncluiAdiantamentosNota(total);
    // Read after the advances, since linking them may have raised the amount already covered.
    // Taking it earlier would bill that part a second time.
    const double coberto = pago(true);
    // Refused only when nothing is covered and the total is zero. A note covered exactly passes
    // both tests: its balance is 0, so compensation may still be offered, but no title is created.
    if (ComparaDecimais(2, coberto, 0) == 0 && ComparaDecimais(2, total, 0) == 0) {
        Aviso(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
        return;
    }
    if (ComparaDecimais(2, coberto, total) > 0) {
        Aviso(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor "
                             "total da nota!"));
        return;
    }
    // With a total of 1000.00 and 300.00 already covered the balance is 700.00. If 50.00 was
    // withheld, the new title or plan is for 650.00. The decimal subtraction avoids the residue
    // that binary floating point would leave.
    const double saldo = hostdb::decimal::sub(total, coberto);
    // Cleared so that a key left over from an earlier click cannot be taken as this one's title by
    // VinculaCompensacaoTitulo.
    tituloGerado = QVariant();
    const int compensa = Valor(QStringLiteral("SELECT NVL(UTILIZA_COMPENSACAO_FINANCEIRA, 0) FROM VELDA_FIN.PARAMETROS "
                                              "WHERE CODIGO_EMPRESA = :empresa"),
                               {{"empresa", EmpresaAtual()}})
                             .toInt();
    InseriuCompensacao = false;
    if (Campo("DEVOLUCAO")->AsInteger() == 0) {
        // Empties the selection rows of key 3 before the dialog can be offered.
        // VinculaCompensacaoTitulo reads that key to know which receivables to tie, so rows of an
        // earlier choice must not remain.
        LimpaClausulaIn(3);
        const QVariant cliente = Campo("CODIGO_CLIENTE_FORNECEDOR")->Value();
        // The open receivables are queried only if the company uses compensation. Otherwise the
        // amount is 0 and the short-circuited condition below never shows the question.
        const double aberto =
            compensa == 1
                ? Valor(QStringLiteral("SELECT NVL(SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
                                       "  FROM VELDA_FIN.TITULO_RECEBER T\n"
                                       " WHERE T.CODIGO_CLIENTE = :cliente AND T.DATA_BAIXA IS NULL\n"
                                       "   AND VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) > 0"),
                        {{"cliente", cliente}})
                      .toDouble()
                : 0;
        if (aberto > 0 && ui::MessageDlg(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"),
                                         ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes) {
            auto dialogo = std::make_unique<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(this);
            dialogo->vSequencialNotaEntrada = nota.toDouble();
            dialogo->Abre(cliente, Campo("CODIGO_EMPRESA")->Value(), Campo("CODIGO_INDICE")->Value());
            // The dialog may open with nothing to list even after a yes, because it is opened with
            // the company and the index as well as the client. It is then not shown, and its flag
            // is still read before it is destroyed.
            if (!dialogo->Q_Titulo_Compensacao.IsEmpty()) dialogo->ShowModal();
            InseriuCompensacao = dialogo->InseriuCompensacao;
        }
    }
    // Adds up the taxes withheld at source that reduce what the supplier receives. Included are
    // those that create no title of their own, and those that do but are marked
    // CONSIDERA_VALOR_FINANCEIRO. A tax with its own title and without that mark is not deducted.
    const double retido =
        Valor(QStringLiteral("SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM VELDA_MAT.TRIBUTACAO_ENTRADA TE\n"
                             "  JOIN VELDA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO\n"
                             " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :nota AND T.RETENCAO_FONTE = 1\n"
                             "   AND (NVL(T.GERA_TITULO_PAGAR, 0) = 0\n"
                             "        OR (T.GERA_TITULO_PAGAR = 1 AND T.CONSIDERA_VALOR_FINANCEIRO = 1))"),
              {{"nota", nota}})
            .toDouble();
    // Both figures are rounded to cents before the comparison, so a difference below one cent
    // creates no title. Where the withheld tax equals or exceeds the balance, creation is skipped
    // and the click goes on to the linking and the reopening.
    if (ComparaDecimais(2, hostdb::decimal::sub(ArredondaDecimais(2, saldo), ArredondaDecimais(2, retido)),
                        0) > 0) {
        const QVariant empresaLocal = EmpresaLocalTitulo();
        QVariant fornecedor = Campo("CODIGO_FORNECEDOR")->Value();
        // A note without a supplier, null or 0, belongs to a client. The client's code takes the
        // supplier's place only if the client's entity has a relationship of type 3; if not, the
        // click is aborted.
        if (fornecedor.isNull() || fornecedor.toDouble() == 0) {
            const int tipo3 = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ENTIDADE E\n"
                                                   "  JOIN VELDA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                                   "  JOIN VELDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE\n"
                                                   " WHERE E.CODIGO_CLIENTE = :cliente AND T.CODIGO_TIPO_ENTIDADE = 3"),
                                    {{"cliente", Campo("CODIGO_CLIENTE")->Value()}})
                                  .toInt();
            if (tipo3 == 0) {
                Aviso(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
                rtl::Abort();
            }
            fornecedor = Campo("CODIGO_CLIENTE")->Value();
        }
        // Two ways of writing the same amount: a freight note gets the whole plan with no screen,
        // any other note gets one title proposed in the editor. Both leave the key in tituloGerado
        // for the linking below.
        if (GeraTituloFreteAuto() != 0) GeraParcelasFrete(saldo, retido, fornecedor, empresaLocal);
        else AbreEditorNovoTitulo(saldo, retido, total, fornecedor, empresaLocal);
    }
    // Runs even if no title was created in this click. VinculaCompensacaoTitulo then falls back to
    // the title selected in the list, and does nothing if there is none.
    if (compensa == 1) VinculaCompensacaoTitulo(nota);
    ReabreTitulosPagar();
    nao_gravou_detalhe = false;
    habilitaDesabilitaCampos();
}

// Follows one of three paths: a freight plan is removed as a whole, an ordinary title is deleted
// through the payables editor, and a title of origin A or T is only detached from the note and
// survives.
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_vencimentoClick(ui::Component&) {
    if (!b_exclui_vencimento->Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
    // Turned off while the removal runs, so that a second click finds the button disabled and
    // returns. Each way out, with or without an error, decides its state again.
    b_exclui_vencimento->SetEnabled(false);
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Key and origin are copied now because the list is closed and reopened before the method
    // ends, and its current row is then another one.
    const QVariant titulo = Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    const QString origem = Q_Titulo_Pagar.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    try {
        if (GeraTituloFreteAuto() != 0) {
            // The plan goes as a whole: advances and contract titles are only unlinked.
            data::Query bloco(&Data_Base());
            // NVL on ORIGEM matters in the last DELETE: NOT IN with a null is never true, so a
            // title without origin would otherwise survive. A title is deleted if it is linked to
            // this note in VENCIMENTOS_NOTA, or if it carries the note's key and has no link row
            // at all. One that carries the key but is linked only to another note stays. The block
            // commits by itself.
            bloco.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  DELETE FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                "   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                "     AND SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR\n"
                "                                      WHERE ORIGEM IN ('A', 'T'));\n"
                "  UPDATE VELDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                "   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND ORIGEM IN ('A', 'T');\n"
                "  DELETE FROM VELDA_FIN.TITULO_PAGAR\n"
                "   WHERE NVL(ORIGEM, ' ') NOT IN ('A', 'T')\n"
                "     AND ((SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                "           AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
                "                            WHERE VN.SEQUENCIAL_TITULO_PAGAR = TITULO_PAGAR.SEQUENCIAL_TITULO_PAGAR))\n"
                "          OR SEQUENCIAL_TITULO_PAGAR IN (SELECT VN.SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
                "                                          WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :nota));\n"
                "  COMMIT;\n"
                "END;"));
            bloco.ParamByName(QStringLiteral("nota"))->SetValue(nota);
            bloco.ExecSQL();
        } else if (origem != QLatin1String("A") && origem != QLatin1String("T")) {
            // The title is still the current row of Q_Titulo_Pagar here, which ExcluiTituloEditor
            // relies on.
            ExcluiTituloEditor(titulo);
        } else {
            // Only origin A asks for confirmation; origin T is detached at once. A no aborts
            // inside the try, so the handler below reopens the list and restores the button before
            // the exception moves on.
            if (origem == QLatin1String("A") &&
                ui::MessageDlg(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"), ui::mtConfirmation,
                               ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                rtl::Abort();
            Executa(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL\n"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo"),
                    {{"titulo", titulo}});
            // The title is the supplier's own: its rows of this note are the supplier's.
            Executa(QStringLiteral("DELETE FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TITULO_PAGAR = :titulo"),
                    {{"nota", nota}, {"titulo", titulo}});
            // Commits the cleared note key and the removed link together. Between the two
            // statements the title would be only half detached.
            Data_Base().CommitAtOnce();
        }
    } catch (...) {
        // The list is reopened on failure as well, because part of the work may already have
        // changed it and the button must match what is really there.
        ReabreTitulosPagar();
        b_exclui_vencimento->SetEnabled(!Q_Titulo_Pagar.IsEmpty() && v_credito_icms_ativo_permanente != 1);
        throw;
    }
    ReabreTitulosPagar();
    // With no title left the button stays off, as it was set at the start.
    if (!Q_Titulo_Pagar.IsEmpty()) b_exclui_vencimento->SetEnabled(v_credito_icms_ativo_permanente != 1);
    if (tbsTituloReceber->TabVisible()) ReabreTitulosCompensados();
}

namespace {

// The payables screen as the note's title actions open it: its company list and its titles of one key
// (company 0, the user, open, settled and overdue).
std::unique_ptr<TF_Titulo_Pagar> AbrePagar(const QVariant& chave) {
    // The caller owns the screen and must keep it alive as long as it uses Q_TituloPagar, since
    // the editor works directly on that query. F_Titulo_Pagar is a plain global pointer to the
    // same form, so each caller sets it to null when it lets the form go.
    std::unique_ptr<TF_Titulo_Pagar> lista(CriaForm<TF_Titulo_Pagar>(nullptr));
    F_Titulo_Pagar = lista.get();
    lista->sql_titulo_pagar = lista->Q_TituloPagar.SQL().Text();
    lista->Q_Empresa.Open();
    data::Query& t = lista->Q_TituloPagar;
    t.Close();
    t.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    t.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(0);
    t.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(QLatin1String(p))->SetAsString(QStringLiteral("S"));
    // An empty result does not raise an error here. The change and delete actions read it as the
    // user having no right to the title, and show a message.
    t.Open();
    return lista;
}

// The editor opened from a note creates no other title and keeps the origin it was given.
void TravaEditor() {
    // Uses the global editor without a test, so it is called only after AbrePagar. The shortcut is
    // cleared along with hiding the menu item, so that the keyboard gives no way around it.
    TF_Titulo_Pagar_Detalhe* e = F_Titulo_Pagar_Detalhe;
    e->B_Novo->SetVisible(false);
    e->Novo1->SetVisible(false);
    e->Novo1->SetEnabled(false);
    e->Novo1->SetShortCut(QString());
    e->RG_Origem->SetReadOnly(true);
    e->RG_Origem->SetEnabled(false);
}

}  // namespace

// Returns the suggestion as dd/MM/yyyy text, or an empty string when there is none.
// AbreEditorNovoTitulo parses it with the same format, so the two must change together. Mode 1
// works from purchase orders; any other value works from sales orders, whose keys must already be
// among the selection rows of key 70.
QString TF_Nota_Entrada_Detalhe_Novo::SugereDataVencimento(int modo) {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QDate emissao = Campo("DATA_EMISSAO")->AsDateTime().date();
    data::Query q(&Data_Base());
    if (modo == 1) {
        // The first due of the orders' schedule that does not fall before the invoice's issue.
        q.SQL().SetText(QStringLiteral(
            "SELECT N.DATA_EMISSAO + NVL(F.DIAS, 0) VENCIMENTO\n"
            "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
            "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN VELDA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA\n"
            "                               AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
            "  JOIN VELDA_MAT.PAGAMENTO_COMPRA P ON P.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR\n"
            "                                   AND P.ANO_PROCESSO = O.ANO_PROCESSO AND P.NUMERO_PROCESSO = O.NUMERO_PROCESSO\n"
            "  JOIN VELDA_MAT.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO\n"
            " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
            "   AND N.DATA_EMISSAO + NVL(F.DIAS, 0) >= N.DATA_EMISSAO\n"
            " ORDER BY P.DATA_VENCIMENTO"));
        // Rows are ordered by the schedule's due date, yet the value returned is the issue date
        // plus the payment form's days. A form with negative days is discarded by the WHERE.
        q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
        q.Open();
        if (!q.IsEmpty()) return q.Fields(0)->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        // Without a usable schedule, the company's minimum number of days counts from the issue
        // date: issued on the 5th with a minimum of 10, the suggestion is the 15th. A minimum of 0
        // gives no suggestion.
        const int dias = Valor(QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                               {{"empresa", Campo("CODIGO_EMPRESA")->Value()}})
                             .toInt();
        if (dias > 0 && emissao.isValid()) return emissao.addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
        return QString();
    }
    // The first installment of the payment condition of the reports' sales orders (selection key 70).
    q.SQL().SetText(QStringLiteral(
        "SELECT PC.QUANTIDADE_DIAS\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN VELDA_VEN.PARCELA_CONDICAO PC ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 70)\n"
        "   AND PC.QUANTIDADE_DIAS IS NOT NULL\n"
        " ORDER BY PC.QUANTIDADE_DIAS"));
    // Ordered by days over all the selected orders together, so the first row is the shortest term
    // among them. With orders at 30/60 and 15/45 days, 15 is used.
    q.Open();
    if (q.IsEmpty() || !emissao.isValid()) return QString();
    return emissao.addDays(q.Fields(0)->AsInteger()).toString(QStringLiteral("dd/MM/yyyy"));
}

// Prepares one title in a payables screen that is never shown, then hands it to the editor. With
// automatic insertion the title is committed before the editor opens, so giving up means deleting
// it; otherwise it is still an unsaved insert and giving up means cancelling it.
void TF_Nota_Entrada_Detalhe_Novo::AbreEditorNovoTitulo(double saldo, double retido, double total, const QVariant& fornecedor,
                                                        const QVariant& empresaLocal) {
    const QVariant categoriaEspecie =
        Valor(QStringLiteral("SELECT C.SEQUENCIAL_ESPECIE_TITULO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                             "  JOIN VELDA_FIN.ESPECIE_TITULO_USUARIO E ON E.ID_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO\n"
                             " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria AND E.USUARIO = UPPER(TRIM(USER))"),
              {{"categoria", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()}});
    QVariant especie = categoriaEspecie;
    // The category's kind counts only if the user may use it; the join returns nothing otherwise.
    // The company's default kind is then taken, and it is subject to the same right. When neither
    // is allowed, the method aborts before anything is inserted.
    if (!categoriaEspecie.isValid() || categoriaEspecie.isNull()) {
        especie = Valor(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_DEFAULT FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :empresa"),
                        {{"empresa", Campo("CODIGO_EMPRESA")->Value()}});
        const int padrao = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.PARAMETRO_MATERIAIS P\n"
                                                "  JOIN VELDA_FIN.ESPECIE_TITULO_USUARIO E ON E.ID_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT\n"
                                                " WHERE P.CODIGO_EMPRESA = :empresa AND E.USUARIO = UPPER(TRIM(USER))"),
                                 {{"empresa", Campo("CODIGO_EMPRESA")->Value()}})
                               .toInt();
        if (padrao == 0) {
            ui::MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"), ui::mtError,
                           ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
    }
    QString proposta;
    // Cleared even when the note has no return reports, so that rows from a previous title cannot
    // influence a later suggestion.
    LimpaClausulaIn(70);
    if (PossuiBoletimOcorrencia()) {
        // The reports' grid query itself is walked to fill the selection, and put back on its
        // first row afterwards. SugereDataVencimento(0) must come after this loop because it reads
        // those rows.
        Q_BO.First();
        for (; !Q_BO.Eof(); Q_BO.Next()) InsereClausulaIn(70, Q_BO.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        Q_BO.First();
        proposta = SugereDataVencimento(0);
    } else if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"),
                     {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}})
                   .toInt() > 0) {
        proposta = SugereDataVencimento(1);
    }
    auto lista = AbrePagar(1);
    lista->titulo = true;
    data::Query& t = lista->Q_TituloPagar;
    // The screen was opened only to have an open Q_TituloPagar; the title is a new row in it, and
    // nothing reaches the database until it is posted and applied.
    t.Insert();
    auto campo = [&t](const char* nome) { return t.FieldByName(QLatin1String(nome)); };
    const QDate entrada = Campo("DATA_ENTRADA")->AsDateTime().date();
    campo("SEQUENCIAL_NOTA_ENTRADA")->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    campo("CODIGO_EMPRESA")->SetValue(Campo("CODIGO_EMPRESA")->Value());
    campo("CODIGO_EMPRESA_LOCAL")->SetValue(empresaLocal);
    // The due date is the later of two: the entry date plus the company's minimum days, and the
    // suggestion. Entered on the 10th with a minimum of 5, the floor is the 15th; a suggestion of
    // the 12th is ignored and one of the 20th is taken.
    QDate vencimento = entrada;
    const int dias = Valor(QStringLiteral("SELECT NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                           {{"empresa", Campo("CODIGO_EMPRESA")->Value()}})
                         .toInt();
    if (dias > 0) vencimento = entrada.addDays(dias);
    if (!proposta.isEmpty()) {
        InsereDataVencimentoTitulo = QStringLiteral("S");
        QDate sugerida = QDate::fromString(proposta, QStringLiteral("dd/MM/yyyy"));
        // Text that cannot be read as a date is replaced by the server's current date, which still
        // has to pass the floor below.
        if (!sugerida.isValid()) sugerida = DataHoraServidor().date();
        if (sugerida > vencimento) vencimento = sugerida;
    } else {
        InsereDataVencimentoTitulo.clear();
    }
    campo("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie);
    // FindField is used for columns that the query may not have, and the result is tested before
    // use. The columns filled through campo() are required to be there.
    if (data::Field* c = t.FindField(QStringLiteral("CODIGO_ESPECIE")))
        c->SetValue(Valor(QStringLiteral("SELECT CODIGO_ESPECIE FROM VELDA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :e"),
                          {{"e", especie}}));
    campo("CODIGO_FORNECEDOR")->SetValue(fornecedor);
    campo("DATA_EMISSAO")->SetAsDateTime(QDateTime(entrada, QTime()));
    campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(QDateTime(vencimento, QTime()));
    campo("DATA_VENCIMENTO")->SetAsDateTime(QDateTime(vencimento, QTime()));
    campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    // The caller has checked that this difference is above zero in cents, but the clerk can still
    // change it in the editor.
    campo("VALOR")->SetAsFloat(hostdb::decimal::sub(saldo, retido));
    campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
    campo("CODIGO_EMPENHO")->SetValue(Valor(QStringLiteral("SELECT CODIGO_EMPENHO FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f"),
                                            {{"f", Campo("CODIGO_FORNECEDOR")->Value()}}));
    campo("CODIGO_INDICE")->SetValue(Campo("CODIGO_INDICE")->Value());
    if (data::Field* d = t.FindField(QStringLiteral("DESCRICAO_INDICE")))
        d->SetValue(Valor(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :i"),
                          {{"i", Campo("CODIGO_INDICE")->Value()}}));
    campo("NUMERO_TITULO")->SetAsString(NumeroTitulo(Campo("NUMERO_COMPLEMENTO")->Value()));
    if (data::Field* r = t.FindField(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")))
        r->SetValue(Valor(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :f"),
                          {{"f", fornecedor}}));
    // The orders' contractual discount behind the note's return reports, when the company grants it.
    if (Valor(QStringLiteral("SELECT NVL(GERA_DESC_TIT_ACORDO_COMERCIAL, 0) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
              {{"empresa", Campo("CODIGO_EMPRESA")->Value()}})
            .toInt() == 1) {
        const double taxa =
            Valor(QStringLiteral("SELECT NVL(MAX(NVL(IP.DESCONTO_CONTRATUAL, 0)), 0)\n"
                                 "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                 "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
                                 "  JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                 "                              AND IP.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
                                 " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :nota"),
                  {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}})
                .toDouble();
        // The test uses the discount in money, on the note's whole total, while the field receives
        // the rate. At 2% of 1000.00 the discount is 20.00 and the rate 2 is stored; 0.01% of
        // 10.00 rounds to 0.00, so no discount is set.
        if (ArredondaDecimais(2, taxa * total / 100) > 0) {
            campo("DESCONTO")->SetAsFloat(taxa);
            if (data::Field* tipo = t.FindField(QStringLiteral("TIPO_DESCONTO"))) tipo->SetAsString(QStringLiteral("P"));
            if (data::Field* tipo = t.FindField(QStringLiteral("DESC_TIPO_DESCONTO"))) tipo->SetAsString(QStringLiteral("%"));
            // The discount is valid until the due date, or until today if the due date has already
            // passed.
            const QDate hoje = DataHoraServidor().date();
            campo("DATA_DESCONTO")->SetAsDateTime(QDateTime(hoje > vencimento ? hoje : vencimento, QTime()));
        }
    }
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    editor->Novo1->SetShortCut(QString());
    // Automatic insert: the title is written before the editor opens, which then changes it.
    const bool automatico = LeConfiguracao(QStringLiteral("INSERE_TITULO_AUTOMATICO_NF")).toInt() == 1;
    QVariant tituloInserido;
    if (automatico) {
        // A title without a positive amount is not written automatically. The insert is cancelled
        // and tituloInserido stays invalid, which also keeps the cleanup at the end from looking
        // for it.
        if (ComparaDecimais(2, campo("VALOR")->AsFloat(), 0) <= 0) {
            t.Cancel();
        } else {
            t.Post();
            t.ApplyUpdates();
            t.CommitUpdates();
            Data_Base().CommitAtOnce();
            // The key must be read before the Close, as it is what the query is reopened with.
            // After that the query holds just the saved title, in edit state, and the editor
            // changes that row instead of inserting another.
            tituloInserido = campo("SEQUENCIAL_TITULO_PAGAR")->Value();
            t.Close();
            t.ParamByName(QStringLiteral("CHAVE"))->SetValue(tituloInserido);
            t.Open();
            if (!t.IsEmpty()) t.Edit();
            InsereCustoTituloAutomatico(tituloInserido, total);
        }
    }
    editor->AtivaOuDesativa = 1;
    TravaEditor();
    // The editor works on the query owned by lista, so lista has to outlive ShowModal.
    editor->MainTable = &t;
    // Pending here are the session's own selection rows and the new title's key drawn from its sequence,
    // which the host's database never takes back: committed before the editor waits for the clerk, so that
    // no other clerk's save waits on this one meanwhile.
    Data_Base().CommitAtOnce();
    editor->ShowModal();
    // Read before the payables screen goes.
    const bool naoGravou = editor->nao_gravou;
    // Records the key only if the editor saved. VinculaCompensacaoTitulo uses it after the return
    // to the click; on a cancelled editor tituloGerado keeps the null set at the start of the
    // click.
    if (!naoGravou && t.Active() && !t.IsEmpty()) tituloGerado = campo("SEQUENCIAL_TITULO_PAGAR")->Value();
    // An insert or edit left open is dropped before the screen that owns the query is destroyed.
    // From the reset on, neither t nor campo may be used.
    if (t.State() == data::dsInsert || t.State() == data::dsEdit) t.Cancel();
    lista.reset();
    F_Titulo_Pagar = nullptr;
    // A cancelled editor leaves no title of its own behind.
    if (automatico && naoGravou && tituloInserido.isValid() && !tituloInserido.isNull()) {
        ReabreTitulosPagar();
        // ExcluiTituloEditor takes the tax line and the company from the list's current row, so
        // the cursor must be on this title first. The false argument skips the confirmation,
        // because the clerk has already given up in the editor.
        if (Q_Titulo_Pagar.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), tituloInserido))
            ExcluiTituloEditor(tituloInserido, false);
        // Nor the cost line written with it.
        data::Query custo(&Data_Base());
        // The NOT EXISTS keeps the cost line if the title is still there, for instance when its
        // deletion did not go through. Cost is removed only for a title that is really gone.
        custo.SQL().SetText(QStringLiteral(
            "DELETE FROM VELDA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR = :titulo\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR)"));
        custo.ParamByName(QStringLiteral("titulo"))->SetValue(tituloInserido);
        custo.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}

// Returns without writing at the first condition that fails: no start date configured, a total of
// zero or less, which would be the divisor, an entry before the start date, no order or
// commitment, or no cost object for the title's company.
void TF_Nota_Entrada_Detalhe_Novo::InsereCustoTituloAutomatico(const QVariant& titulo, double total) {
    // From the cost system's start on, the written title is booked to the company's cost object under the
    // commitment of the note's order, in the order's share of the note.
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isValid() || inicio.isNull() || total <= 0) return;
    const QDateTime entrada = Campo("DATA_ENTRADA")->AsDateTime();
    if (Campo("DATA_ENTRADA")->IsNull() || entrada.date() < inicio.toDate()) return;
    data::Query ordem(&Data_Base());
    ordem.SQL().SetText(QStringLiteral(
        "SELECT O.CODIGO_EMPENHO, NVL(O.VALOR_TOTAL, 0) VALOR_TOTAL, O.CODIGO_INDICE\n"
        "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
        "  JOIN VELDA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA\n"
        "                               AND O.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        " ORDER BY E.ID_ORDEM_COMPRA_ENTREGUE"));
    ordem.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    ordem.Open();
    // Only the first order by delivery key is used, even if the note covers several. If that one
    // has no commitment, the later ones are not tried.
    if (ordem.IsEmpty() || ordem.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->IsNull()) return;
    const QVariant objeto =
        Valor(QStringLiteral("SELECT E.CODIGO_OBJETO_CUSTO FROM VELDA_FIN.TITULO_PAGAR T\n"
                             "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
                             " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"),
              {{"titulo", titulo}});
    if (!objeto.isValid() || objeto.isNull()) return;
    data::Query linha(&Data_Base());
    // The cost is the order's value, converted by its index on the issue date, divided by the
    // note's total and multiplied by the title's value. An order of 600.00 on a note of 1000.00
    // with a title of 500.00 gives 300.00. A missing or zero index counts as 1, so the order's
    // value is then used unconverted. The title's value is read from its saved row, so the title
    // must be written first.
    linha.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO,\n"
        "                                          CODIGO_EMPENHO, VALOR)\n"
        "SELECT VELDA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, T.SEQUENCIAL_TITULO_PAGAR, :objeto, :empenho,\n"
        "       ROUND(:valor_ordem * DECODE(NVL(VELDA_FIN.VALOR_INDICE(:indice, :emissao), 0), 0, 1,\n"
        "                                   VELDA_FIN.VALOR_INDICE(:indice, :emissao)) / :total * T.VALOR, 2)\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
    linha.ParamByName(QStringLiteral("objeto"))->SetValue(objeto);
    linha.ParamByName(QStringLiteral("empenho"))->SetValue(ordem.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
    linha.ParamByName(QStringLiteral("valor_ordem"))->SetAsFloat(ordem.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
    linha.ParamByName(QStringLiteral("indice"))->SetValue(ordem.FieldByName(QStringLiteral("CODIGO_INDICE"))->Value());
    linha.ParamByName(QStringLiteral("emissao"))->SetValue(Campo("DATA_EMISSAO")->Value());
    linha.ParamByName(QStringLiteral("total"))->SetAsFloat(total);
    linha.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    linha.ExecSQL();
    Data_Base().CommitAtOnce();
}

// Opens the payables screen on the selected title and has it run its own change action, so the
// payables rules apply. The list is reopened at the end whether or not something changed.
void TF_Nota_Entrada_Detalhe_Novo::b_modifica_vencimentoClick(ui::Component&) {
    if (!b_modifica_vencimento->Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty()) return;
    flag = QStringLiteral("Modifica");
    NotaRecemImportada = false;
    auto lista = AbrePagar(Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    if (!lista->Q_TituloPagar.IsEmpty()) {
        TravaEditor();
        const QString situacao = Campo("SITUACAO")->AsString();
        // Must be set before B_AlteraClick, as the editor has to know it when it opens. Titles of
        // a note in situation C, F or R, and titles belonging to a freight plan, are treated
        // alike.
        F_Titulo_Pagar_Detalhe->v_nota_entrada_fechado =
            situacao == QLatin1String("C") || situacao == QLatin1String("F") || situacao == QLatin1String("R") ||
            GeraTituloFreteAuto() == 1;
        lista->B_AlteraClick(*lista->B_Altera);
    } else {
        ui::MessageDlg(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
    }
    lista.reset();
    // Cleared together with the form, so that nobody reaches the destroyed screen through the
    // global pointer.
    F_Titulo_Pagar = nullptr;
    ReabreTitulosPagar();
}

// Deletes one title through the payables editor and then has the database update the note's tax
// titles. Q_Titulo_Pagar must be positioned on the title being deleted. With pergunta false the
// deletion runs without asking.
void TF_Nota_Entrada_Detalhe_Novo::ExcluiTituloEditor(const QVariant& titulo, bool pergunta) {
    // Copied before the deletion, since the package call at the end needs them after the title may
    // be gone.
    const QVariant tributacao = Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->Value();
    const QVariant empresa = Q_Titulo_Pagar.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    {
        auto lista = AbrePagar(titulo);
        if (!lista->Q_TituloPagar.IsEmpty()) {
            lista->v_origem = QStringLiteral("O");
            TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
            if (pergunta) {
                editor->ExcluiRegistro(&lista->Q_TituloPagar);
            } else {
                // The program itself answers the deletion's question.
                editor->MainTable = &lista->Q_TituloPagar;
                data::Query& t = lista->Q_TituloPagar;
                // The direct call skips the editor's question but still passes its OnCommit, so
                // the same commit step is used. The lambda discards the pending changes if the
                // deletion is cancelled.
                detalhe::Exclui(t, editor->OnCommit, [&t] { t.CancelUpdates(); });
            }
        } else {
            ui::MessageDlg(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"), ui::mtInformation,
                           ui::MsgDlgButtons{ui::mbOK});
        }
        // The inner block ends right after this and destroys the payables screen, so the tax
        // update below runs with it already closed.
        F_Titulo_Pagar = nullptr;
    }
    // Runs after either branch, including the one that only shows the message. It commits on its
    // own, which also settles anything still pending in the session.
    data::Query bloco(&Data_Base());
    bloco.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  velda_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto(p_sequencial_nota_entrada => :p_sequencial_nota_entrada,\n"
        "                                                           p_seq_tributacao_entrada => :p_seq_tributacao_entrada,\n"
        "                                                           p_codigo_empresa => :p_codigo_empresa);\n"
        "  COMMIT;\n"
        "END;"));
    bloco.ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    bloco.ParamByName(QStringLiteral("p_seq_tributacao_entrada"))->SetValue(tributacao);
    bloco.ParamByName(QStringLiteral("p_codigo_empresa"))->SetValue(empresa);
    bloco.ExecSQL();
    habilitaDesabilitaCampos();
}

// Ties the note's compensated receivables to a payable title. The title is the one generated in
// this click or, failing that, the one selected in the list; without either there is nothing to
// tie.
void TF_Nota_Entrada_Detalhe_Novo::VinculaCompensacaoTitulo(const QVariant& nota) {
    QVariant titulo = tituloGerado;
    if ((!titulo.isValid() || titulo.isNull()) && Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty())
        titulo = Q_Titulo_Pagar.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    if (!titulo.isValid() || titulo.isNull()) return;
    // If the dialog has just added receivables, their rows already exist and only lack the title,
    // so they are updated through the selection of key 3. Otherwise the receivables already on the
    // note are copied to the title, unless it has some.
    if (InseriuCompensacao) {
        Executa(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA_COMPENSACAO SET SEQUENCIAL_TITULO_PAGAR = :titulo\n"
                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                               "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3)"),
                {{"titulo", titulo}, {"nota", nota}});
    } else if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO\n"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND SEQUENCIAL_TITULO_PAGAR = :titulo"),
                     {{"nota", nota}, {"titulo", titulo}})
                   .toInt() == 0) {
        // DISTINCT keeps a receivable from being copied more than once: if the note has receivable
        // 7 tied to titles 1 and 2, a new title 3 receives one row for it. A note with no
        // compensations yields no rows, and nothing is inserted.
        Executa(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA,\n"
                               "       SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)\n"
                               "SELECT DISTINCT NULL, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, :titulo\n"
                               "  FROM VELDA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"),
                {{"titulo", titulo}, {"nota", nota}});
    }
    Data_Base().CommitAtOnce();
    ReabreTitulosCompensados();
}

// The advances of the purchase orders are included first, with no question; the dialog is for
// choosing others by hand. The caller measures the covered amount again afterwards, because this
// method returns nothing.
void TF_Nota_Entrada_Detalhe_Novo::IncluiAdiantamentosNota(double total) {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    auto dialogo = std::make_unique<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(this, *this);
    dialogo->AbreAdiantamentos(Campo("CGC_FORNECEDOR")->Value(), Campo("CODIGO_EMPRESA")->Value());
    dialogo->IncluiAdiantamentosOrdemCompra(Campo("VALOR_TOTAL")->AsFloat(), nota);
    // Summed after the orders' advances were included. If they already cover the total, or no
    // other advance is available, the dialog is not shown.
    const double pago = Valor(QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA\n"
                                             " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"),
                              {{"nota", nota}})
                            .toDouble();
    if (ComparaDecimais(2, pago, total) < 0 && !dialogo->Q_Titulo_Adiantamento.IsEmpty())
        dialogo->ShowModal();
}

// Acts as a gate: it returns silently when all is well and aborts the caller's action otherwise.
// The rule is demanded only when the note has return reports and the choice is visible, so the
// clerk is never asked for something that cannot be filled in.
void TF_Nota_Entrada_Detalhe_Novo::VerificaRegraFinanceira() {
    if (PossuiBoletimOcorrencia() && GRB_RegraFinanceira->Visible() && Campo("REGRA_FINANCEIRA_DEVOLUCAO")->AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
}
