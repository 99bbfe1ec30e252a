/*
 * Creates a complementary receivable title from the one selected in the title screens, then lets
 * the user undo, view or print it. FormShow copies the source title into the fields and proposes a
 * number; leaving a field checks its code and fills the description; B_GravarClick passes the
 * values to a database procedure and rereads the outcome through Q_TituloReceberGerado. The bank
 * account travels as a key in v_sequencial_conta_corrente, beside the number on screen. The
 * printing queries read one another's current row in BeforeOpen, so the generated title is opened
 * first, then the slip parameters, then the bank note and the request.
 */
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_PlugBoleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "finance/receivables/slips/U_HomologacaoBoleto.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Closing first matters: the BeforeOpen handlers set in the constructor bind the parameters, so a
// fresh open picks up a title or row that has changed since the last one.
void Reabre(data::Query& q) {
    q.Close();
    q.Open();
}

void Aviso(const QString& texto) {
    ui::MessageBox(texto, QStringLiteral(".:: Atenção ::."), ui::MB_ICONWARNING);
}

// Hands back a query that is not open yet and belongs to the caller, who binds the parameters and
// then opens it. It goes away with the unique_ptr, so its fields have to be read before that.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().Add(sql);
    return q;
}

// A title number split as Q_NumeroTitulo does: prefix, installment and suffix around the company's
// installment separator.
struct PartesNumero {
    QString prefixo, sufixo;
    // Divide also falls back to 1 when it finds no digit, and the next number proposed then
    // carries installment 2.
    int parcela = 1;
};

// With separator "-", "123-1" gives primeiro 4 and terceiro 0, so i is 5, f is -1, the prefix is
// "123" and the installment is 1. Plain "123" has no separator: i is 1, the prefix comes out empty
// and the whole 123 is read as the installment.
PartesNumero Divide(const QString& numero, const QString& separador) {
    PartesNumero p;
    QString n = numero;
    // Both signs count as separators, whichever one the company uses. Positions found in n are
    // later used to cut numero, and the two line up as long as the separator is one character,
    // because the replacement then keeps the length.
    n.replace(QLatin1Char('/'), separador).replace(QLatin1Char('-'), separador);
    // 1-based positions, 0 when absent, as INSTR gives them.
    const qsizetype primeiro = n.indexOf(separador) + 1;
    qsizetype terceiro = 0;
    // Steps from one separator to the next and keeps the position of the third. With fewer than
    // three, as in "123-1-2", the result goes back to 0 even though earlier passes had stored a
    // position.
    for (qsizetype de = 0, k = 0; k < 3; ++k) {
        const qsizetype achado = n.indexOf(separador, de);
        if (achado < 0) {
            terceiro = 0;
            break;
        }
        terceiro = achado + 1;
        de = achado + 1;
    }
    const qsizetype i = primeiro + 1;
    const qsizetype f = terceiro - 1;
    // Without a third separator f is -1, whose text is two characters long, so the length becomes
    // primeiro - 1: what stands before the first separator. With no separator either it is 1 - 2 =
    // -1, which the test on the next line turns into an empty prefix.
    const qsizetype tamanho = i - QString::number(f).size();
    p.prefixo = tamanho > 0 ? numero.left(tamanho) : QString();
    p.sufixo = f > 0 ? numero.mid(f + 1) : QString();
    QString digitos;
    // When f lies before i there is no closing separator and reading runs to the end of the text;
    // otherwise it stops just before the third separator. Characters other than digits are
    // skipped, not treated as an end.
    for (const QChar c : f < i ? n.mid(i - 1) : n.mid(i - 1, f - i + 1))
        if (c.isDigit()) digitos += c;
    // A run of digits too long for an int gives 0, because toInt returns 0 when it fails.
    p.parcela = digitos.isEmpty() ? 1 : digitos.toInt();
    return p;
}

}  // namespace

// Builds the controls, wires the events and prepares the statements. Most queries get their
// parameters in a BeforeOpen handler, so the code that opens them need not know the parameters;
// Q_VerificaBoleto is the exception and is bound in PossuiBoleto.
TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    ui::Component* owner)
    : TF_Consult_Form5(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")),
      Q_TituloReceberGerado(&Data_Base(), QStringLiteral("Q_TituloReceberGerado")),
      DS_TituloReceberGerado(&Q_TituloReceberGerado),
      Q_VerificaBoleto(&Data_Base(), QStringLiteral("Q_VerificaBoleto")),
      Q_Obs_Banco(&Data_Base(), QStringLiteral("Q_Obs_Banco")),
      Q_ParametrosPlugBoleto(&Data_Base(), QStringLiteral("Q_ParametrosPlugBoleto")),
      Q_SolicitaPlugBoleto(&Data_Base(), QStringLiteral("Q_SolicitaPlugBoleto")) {
    SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    SetClientWidth(520);
    SetClientHeight(300);
    B_Localiza->SetVisible(false);
    b_grafico->SetVisible(false);
    B_Gravar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"),
                              QStringLiteral("Gravar boleto complementar"));
    B_Gravar->SetLeft(-1);
    ToolBar1->Arrange();
    B_Gravar->OnClick = [this](ui::Component& s) { B_GravarClick(s); };
    b_imprime->OnClick = [this](ui::Component& s) { b_imprimeClick(s); };
    b_detalhe->OnClick = [this](ui::Component& s) { b_detalheClick(s); };

    // The member pointer comes in by reference, so one call both creates the control and stores it
    // where the event handlers will look for it. edicao works the same way.
    auto rotulo = [this](ui::Label*& l, const char* nome, const QString& texto, int x, int y, int w) {
        l = new ui::Label(this, QString::fromLatin1(nome), this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
    };
    auto edicao = [this](ui::Edit*& e, const char* nome, int x, int y, int w) {
        e = new ui::Edit(this, QString::fromLatin1(nome), this);
        e->SetBounds(x, y, w, 23);
    };
    rotulo(lblCliente, "lblCliente", QStringLiteral("Cliente"), 16, 50, 200);
    edicao(txtCliente, "txtCliente", 16, 66, 488);
    txtCliente->SetReadOnly(true);
    rotulo(lblTitulo, "lblTitulo", QStringLiteral("Título"), 16, 96, 100);
    edicao(edtTitulo, "edtTitulo", 16, 112, 120);
    rotulo(lblDataVencimento, "lblDataVencimento", QStringLiteral("Data Vencimento"), 150, 96, 110);
    edtDataVencimento = new ui::DateEdit(this, QStringLiteral("edtDataVencimento"), this);
    edtDataVencimento->SetBounds(150, 112, 110, 23);
    rotulo(lblValor, "lblValor", QStringLiteral("Valor"), 274, 96, 100);
    edicao(txtValor, "txtValor", 274, 112, 100);
    txtValor->SetReadOnly(true);
    cxRadioGroupValor = new ui::RadioGroup(this, QStringLiteral("cxRadioGroupValor"), this);
    cxRadioGroupValor->SetBounds(388, 90, 116, 48);
    cxRadioGroupValor->SetItems({QStringLiteral("Aberto"), QStringLiteral("Atualizado")});
    // Index 1 is "Atualizado". MostraValor and B_GravarClick both test for index 1, so the order
    // of the two items must not change without them. The index is set before OnClick is assigned,
    // which keeps MostraValor from running during construction.
    cxRadioGroupValor->SetItemIndex(1);
    cxRadioGroupValor->OnClick = [this](ui::Component& s) { cxRadioGroupValorClick(s); };
    rotulo(lblContaContabil, "lblContaContabil", QStringLiteral("Conta Contábil"), 16, 144, 110);
    edicao(edtContaContabil, "edtContaContabil", 16, 160, 90);
    rotulo(lblDescContaContabil, "lblDescContaContabil", QString(), 116, 164, 388);
    rotulo(lblEspecieCobranca, "lblEspecieCobranca", QStringLiteral("Espécie Cobrança"), 16, 188, 120);
    edicao(edtEspecieCobranca, "edtEspecieCobranca", 16, 204, 90);
    rotulo(lblDescEspecieCobranca, "lblDescEspecieCobranca", QString(), 116, 208, 388);
    rotulo(lblBanco, "lblBanco", QStringLiteral("Banco"), 16, 232, 100);
    edicao(edtBanco, "edtBanco", 16, 248, 90);
    rotulo(lblDescBanco, "lblDescBanco", QString(), 16, 276, 230);
    rotulo(lblContaCorrente, "lblContaCorrente", QStringLiteral("Conta Corrente"), 260, 232, 110);
    edicao(edtContaCorrente, "edtContaCorrente", 260, 248, 110);
    rotulo(lblDescContaCorrente, "lblDescContaCorrente", QString(), 260, 276, 244);
    // Places the button from the field's own bounds, so the field must exist already:
    // edtContaContabil starts at 16 and is 90 wide, which puts its button at 16 + 90 + 2 = 108.
    auto lupa = [this](ui::SpeedButton*& b, const char* nome, ui::Edit* campo) {
        b = new ui::SpeedButton(this, QString::fromLatin1(nome), this);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(campo->Left() + campo->Width() + 2, campo->Top(), 23, 23);
        // F3 in the field runs its lookup while the button is enabled.
        campo->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    };
    lupa(btnContaContabil, "btnContaContabil", edtContaContabil);
    lupa(btnEspecieCobranca, "btnEspecieCobranca", edtEspecieCobranca);
    lupa(btnBanco, "btnBanco", edtBanco);
    lupa(btnContaCorrente, "btnContaCorrente", edtContaCorrente);
    // These two descriptions sit beside their field, whose button ends at 108 + 23 = 131, so they
    // move from 116 to 132. The width of 372 keeps their right edge at 504, in line with
    // txtCliente. The bank and account descriptions lie below their fields and need no shift.
    lblDescContaContabil->SetLeft(132);
    lblDescContaContabil->SetWidth(372);
    lblDescEspecieCobranca->SetLeft(132);
    lblDescEspecieCobranca->SetWidth(372);
    btnContaContabil->OnClick = [this](ui::Component& s) { btnContaContabilClick(s); };
    btnEspecieCobranca->OnClick = [this](ui::Component& s) { btnEspecieCobrancaClick(s); };
    btnBanco->OnClick = [this](ui::Component& s) { btnBancoClick(s); };
    btnContaCorrente->OnClick = [this](ui::Component& s) { btnContaCorrenteClick(s); };
    edtContaContabil->OnExit = [this](ui::Component& s) { edtContaContabilExit(s); };
    edtEspecieCobranca->OnExit = [this](ui::Component& s) { edtEspecieCobrancaExit(s); };
    edtBanco->OnEnter = [this](ui::Component& s) { edtBancoEnter(s); };
    edtBanco->OnExit = [this](ui::Component& s) { edtBancoExit(s); };
    edtContaCorrente->OnEnter = [this](ui::Component& s) { edtContaCorrenteEnter(s); };
    edtContaCorrente->OnExit = [this](ui::Component& s) { edtContaCorrenteExit(s); };

    // Lists the titles that ITEM_CONVERSAO_RECEBER records as made from the source title. The left
    // joins keep a title in the list when it has no bank, account or other linked row. T.* also
    // supplies columns that b_imprimeClick reads by name, such as SEQ_CONTA_CORRESPONDENTE, so
    // narrowing it would break printing.
    Q_TituloReceberGerado.SQL().SetText(QStringLiteral(
        "SELECT T.*, CC.NUMERO_CONTA, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EC.DESCRICAO "
        "DESCRICAO_ESPECIE_COBRANCA,\n"
        "       B.NOME NOME_BANCO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EM.DESCRICAO DESCRICAO_EMPENHO,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) "
        "valor_atualizado\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
        "T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_DESTINO FROM "
        "VELDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        "                                        WHERE I.SEQUENCIAL_TITULO_ORIGEM = "
        ":sequencial_titulo_receber)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    // The source key is read at each open, so the result follows the record that is current in the
    // title list at that moment.
    Q_TituloReceberGerado.BeforeOpen = [this](data::Dataset&) {
        Q_TituloReceberGerado.ParamByName(QStringLiteral("sequencial_titulo_receber"))
            ->SetAsFloat(TituloOrigem());
    };
    // Formats are set after opening because the fields are looked up in the opened result.
    // FindField lets a column that is not there be passed over; the daily interest keeps four
    // decimals where the amounts have two.
    Q_TituloReceberGerado.AfterOpen = [this](data::Dataset&) {
        for (const char* campo : {"VALOR", "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO"})
            if (data::Field* f = Q_TituloReceberGerado.FindField(QString::fromLatin1(campo)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
        if (data::Field* f = Q_TituloReceberGerado.FindField(QStringLiteral("MORA_DIARIA")))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
    };
    Q_VerificaBoleto.SQL().SetText(
        QStringLiteral("SELECT ID_TITULO_RECEBER_BOLETO, NOME_ARQUIVO FROM VELDA_FIN.TITULO_RECEBER_BOLETO\n"
                       " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // The note comes from the account when its UTILIZA_OBSERVACAO_BOLETO is 1, otherwise from the
    // bank. The account is joined by parameter alone, so the bank's row is still returned when no
    // account matches.
    Q_Obs_Banco.SQL().SetText(
        QStringLiteral("SELECT CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1 THEN CC.OBSERVACAO_BOLETO\n"
                       "            ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
                       "  FROM VELDA_FIN.BANCO B\n"
                       "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                       ":SEQUENCIAL_CONTA_CORRENTE\n"
                       " WHERE B.CODIGO_BANCO = :BANCO"));
    // Bank and account come from the current row of Q_ParametrosPlugBoleto, which therefore has to
    // be open first. Without a row both go in as empty values, and a comparison with NULL in the
    // WHERE clause matches no bank.
    Q_Obs_Banco.BeforeOpen = [this](data::Dataset&) {
        const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
        Q_Obs_Banco.ParamByName(QStringLiteral("BANCO"))
            ->SetValue(linha ? Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value()
                             : QVariant());
        Q_Obs_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetValue(linha
                           ? Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                                 ->Value()
                           : QVariant());
    };
    Q_ParametrosPlugBoleto.SQL().SetText(SqlParametrosPlugBoleto(true));
    // Edits to the parameter rows are cached and go through UPD_ParametroPlug, as the rows come
    // from a query and not straight from a table.
    Q_ParametrosPlugBoleto.SetCachedUpdates(true);
    Q_ParametrosPlugBoleto.SetUpdateObject(&UPD_ParametroPlug);
    // Takes the title from the current row of Q_TituloReceberGerado, so that query must be open
    // and placed on the wanted title. The base date is the server's day at midnight, which leaves
    // the workstation clock out of it.
    Q_ParametrosPlugBoleto.BeforeOpen = [this](data::Dataset&) {
        const QVariant gerado =
            Q_TituloReceberGerado.Active() && !Q_TituloReceberGerado.IsEmpty()
                ? Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value()
                : QVariant();
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER"))->SetValue(gerado);
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE"))
            ->SetValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    };
    Q_SolicitaPlugBoleto.SQL().SetText(SqlSolicitaPlugBoleto());
    // The last link of the chain: the title is taken from the parameter row and not from
    // Q_TituloReceberGerado, so opening this query before Q_ParametrosPlugBoleto would leave it
    // without a title.
    Q_SolicitaPlugBoleto.BeforeOpen = [this](data::Dataset&) {
        const bool linha = Q_ParametrosPlugBoleto.Active() && !Q_ParametrosPlugBoleto.IsEmpty();
        Q_SolicitaPlugBoleto.ParamByName(QStringLiteral("TITULO_RECEBER"))
            ->SetValue(
                linha
                    ? Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value()
                    : QVariant());
    };
    OnClose = [this](ui::Component&, ui::TCloseAction&) { fechaQueriesPlugBoleto(); };
    Create();
}

// Key of the source title, or 0 when the list form is missing or its query is closed. Keys are
// carried as double throughout this form, which holds whole numbers exactly up to 2^53.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloOrigem() const {
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber.Active())
        return F_Titulo_Receber_Novo->Q_Titulo_Receber.FieldByName(QStringLiteral("chave"))->AsFloat();
    return 0;
}

// Reads the current record of the detail form. A missing form, table or column gives an invalid
// QVariant instead of an error, which is why callers that choose by the value test both isValid
// and isNull.
QVariant TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::CampoTitulo(const char* nome) const {
    if (!F_Titulo_Receber_Novo_Detalhe || !F_Titulo_Receber_Novo_Detalhe->MainTable) return {};
    data::Field* f = F_Titulo_Receber_Novo_Detalhe->MainTable->FindField(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

// Takes the company from the list, not from the detail record that CampoTitulo reads;
// NumeroProposto uses it for the separator and the number format. Gives 0 when the list is not
// available.
double TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::EmpresaLista() const {
    return F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber.Active()
               ? F_Titulo_Receber_Novo->Q_Titulo_Receber.FieldByName(QStringLiteral("CODIGO_EMPRESA"))
                     ->AsFloat()
               : 0;
}

// Changes the display and nothing else. The amount shown is not sent when saving; B_GravarClick
// sends a code for the chosen option instead.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::MostraValor() {
    const char* campo = cxRadioGroupValor->ItemIndex() == 1 ? "VALOR_ATUALIZADO" : "VALOR_ABERTO";
    txtValor->SetText(
        rtl::FormatFloat(QStringLiteral("###,###,##0.00"), rtl::VarToFloat(CampoTitulo(campo))));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(ui::Component& sender) {
    TF_Consult_Form5::FormShow(sender);
    // Kept so that habilitaQueriesPlugBoleto can put the same statement back before it opens the
    // query again.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    txtCliente->SetText(CampoTitulo("CODIGO_CLIENTE").toString() + QStringLiteral(" - ") +
                        CampoTitulo("RAZAO_SOCIAL_CLIENTE").toString());
    edtContaContabil->SetText(CampoTitulo("CODIGO_EMPENHO").toString());
    lblDescContaContabil->SetCaption(CampoTitulo("DESCRICAO_EMPENHO").toString());
    edtEspecieCobranca->SetText(CampoTitulo("ID_ESPECIE_COBRANCA").toString());
    lblDescEspecieCobranca->SetCaption(CampoTitulo("DESCRICAO_ESPECIE_COBRANCA").toString());
    // Despite its name, this is true when the title has no BANCO_CORRESPONDENTE. In that case
    // bank, account number and account key come from the title's own columns, otherwise from the
    // correspondent ones; all three must follow the same choice or the key would not belong to the
    // bank shown.
    const bool correspondente =
        !CampoTitulo("BANCO_CORRESPONDENTE").isValid() || CampoTitulo("BANCO_CORRESPONDENTE").isNull();
    const QVariant banco = correspondente ? CampoTitulo("CODIGO_BANCO") : CampoTitulo("BANCO_CORRESPONDENTE");
    // Written with format 'f' and no decimals, because the default conversion of a double keeps
    // six digits and would show 1234567 as 1.23457e+06.
    edtBanco->SetText(banco.isValid() ? QString::number(rtl::VarToFloat(banco), 'f', 0) : QString());
    edtContaCorrente->SetText(correspondente ? CampoTitulo("NUMERO_CONTA").toString()
                                             : CampoTitulo("NUMERO_CONTA_CORRES").toString());
    v_sequencial_conta_corrente = rtl::VarToFloat(correspondente ? CampoTitulo("SEQUENCIAL_CONTA_CORRENTE")
                                                                 : CampoTitulo("SEQ_CONTA_CORRESPONDENTE"));
    // Both start equal, so the bank loaded from the title does not count as a change and its
    // account is not replaced by the bank's default one.
    NewCodBanco = OldCodBanco = rtl::VarToFloat(banco);
    {
        // The account name is a subselect, so the bank's name still comes back when there is no
        // account to match.
        auto q = Consulta(
            QStringLiteral("SELECT B.NOME, (SELECT CC.NOME FROM VELDA_FIN.CONTA_CORRENTE CC\n"
                           "                 WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA) NOME_CONTA\n"
                           "  FROM VELDA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO"));
        q->ParamByName(QStringLiteral("BANCO"))->SetValue(banco);
        q->ParamByName(QStringLiteral("CONTA"))->SetAsFloat(v_sequencial_conta_corrente);
        q->Open();
        lblDescBanco->SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
        lblDescContaCorrente->SetCaption(q->IsEmpty() ? QString() : q->Fields(1)->AsString());
    }
    MostraValor();
    const QDate hoje = DataHoraServidor().date();
    const QDate vencimento = CampoTitulo("DATA_VENCIMENTO").toDateTime().date();
    // The proposed due date is not in the past: a title due on the 10th and opened on the 15th
    // proposes the 15th, one due on the 20th keeps the 20th. A title without a due date gets
    // today.
    edtDataVencimento->SetDate(!vencimento.isValid() || hoje > vencimento ? hoje : vencimento);
    // This is a proposal the user may overwrite; saving sends the text in edtTitulo, not
    // v_numero_titulo.
    v_numero_titulo = NumeroProposto();
    edtTitulo->SetText(v_numero_titulo);
    // There is no generated title to view or print at this point; B_GravarClick enables the two
    // buttons once it finds one.
    b_detalhe->SetEnabled(false);
    b_imprime->SetEnabled(false);
    B_Gravar->SetEnabled(true);
}

// Splits the source number, raises the installment by one and looks for a title of the same
// company, client and kind with the result. While one is found, its number is split and raised
// again: from installment 1 it tries 2, and if that is taken, 3. Returns an empty text when the
// source title cannot be read.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::NumeroProposto() {
    const double empresa = EmpresaLista();
    // MAX makes the query return one row even for a company without parameters, and NVL then
    // supplies '-', so Fields(0) can be read without an IsEmpty test.
    auto sep =
        Consulta(QStringLiteral("SELECT NVL(MAX(SEPARADOR_SUFIXO_PARCELA), '-') FROM VELDA_FIN.PARAMETROS\n"
                                " WHERE CODIGO_EMPRESA = :EMPRESA"));
    sep->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    sep->Open();
    const QString separador =
        sep->Fields(0)->AsString().isEmpty() ? QStringLiteral("-") : sep->Fields(0)->AsString();
    auto monta = [&](const QString& numero) {
        const PartesNumero p = Divide(numero, separador);
        // Without a prefix the number itself is the counter: "123" splits into installment 123,
        // and 124 is passed both as number and as installment. With a prefix, the prefix stays and
        // the installment alone goes up.
        QString novo = p.prefixo.trimmed().isEmpty()
                           ? FormataNumeroTitulo(QString::number(p.parcela + 1), QString(), QString(),
                                                 p.parcela + 1, empresa)
                           : FormataNumeroTitulo(p.prefixo, QString(), QString(), p.parcela + 1, empresa);
        if (!p.sufixo.isEmpty()) novo += QLatin1Char('/') + p.sufixo;
        return novo;
    };
    auto origem = Consulta(
        QStringLiteral("SELECT NUMERO_TITULO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO\n"
                       "  FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial"));
    origem->ParamByName(QStringLiteral("sequencial"))->SetAsFloat(TituloOrigem());
    origem->Open();
    if (origem->IsEmpty()) return {};
    QString numero = monta(origem->Fields(0)->AsString());
    // NVL on both sides lets titles without a kind match each other, since NULL = NULL is not true
    // in SQL. The number is compared with LIKE, so a % or _ in it works as a wildcard.
    auto localiza = Consulta(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER\n"
        " WHERE NUMERO_TITULO LIKE :NUMERO AND CODIGO_EMPRESA = :EMPRESA AND CODIGO_CLIENTE = :CLIENTE\n"
        "   AND NVL(SEQUENCIAL_ESPECIE_TITULO, 0) = NVL(:ESPECIE, 0)"));
    // A free number is always reached; the bound only keeps a corrupt table from holding the screen.
    for (int volta = 0; volta < 1000; ++volta) {
        // The query is reused, so it is closed before new parameters are bound. origem stays open
        // through the loop because company, client and kind are read from it on each turn.
        localiza->Close();
        localiza->ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        localiza->ParamByName(QStringLiteral("EMPRESA"))->SetValue(origem->Fields(1)->Value());
        localiza->ParamByName(QStringLiteral("CLIENTE"))->SetValue(origem->Fields(2)->Value());
        localiza->ParamByName(QStringLiteral("ESPECIE"))->SetValue(origem->Fields(3)->Value());
        localiza->Open();
        if (localiza->IsEmpty()) break;
        // Continues from the number of the title found. If the loop runs out after 1000 turns, the
        // last number built is returned without having been looked up.
        numero = monta(localiza->Fields(1)->AsString());
    }
    return numero;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(ui::Component&) {
    MostraValor();
}

// Checks the typed code and fills its description; an empty field is accepted and clears the
// description. On a failed check the user is sent back to the field. btnContaContabilClick calls
// this too, so a code picked from the list passes the same checks.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit(ui::Component&) {
    const QString codigo = edtContaContabil->Text().trimmed();
    if (codigo.isEmpty()) {
        lblDescContaContabil->SetCaption(QString());
        return;
    }
    // Does not return: Abort raises EAbort, which ends the handler without an error message of its
    // own. The checks below depend on this, as the second one reads fields that exist only if the
    // first one passed.
    auto falha = [this](const char* texto) {
        Aviso(QString::fromUtf8(texto));
        edtContaContabil->SetFocus();
        rtl::Abort();
    };
    const int unificado =
        F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado : 0;
    // Value 1 runs the detail form's own check first; any value other than 0 also requires the
    // account query below.
    if (unificado == 1) F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil(codigo);
    std::unique_ptr<data::Query> q;
    // With a unified chart the code must also exist as an account of the title's company, or of a
    // company linked to it through FILIAL, and have no child accounts, so grouping accounts are
    // refused.
    if (unificado != 0) {
        q = Consulta(
            QStringLiteral("SELECT E.DESCRICAO, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM VELDA_GER.EMPENHO E\n"
                           " WHERE E.CODIGO_EMPENHO = :CODIGO\n"
                           "   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL CC\n"
                           "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
                           "                  AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
                           "                       (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE "
                           "F.CODIGO_FILIAL = :EMPRESA))\n"
                           "                  AND "
                           "VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)"));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(CampoTitulo("CODIGO_EMPRESA"));
    } else {
        q = Consulta(
            QStringLiteral("SELECT E.DESCRICAO, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM VELDA_GER.EMPENHO E\n"
                           " WHERE E.CODIGO_EMPENHO = :CODIGO"));
    }
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q->Open();
    const bool conta = unificado != 0;
    // An unknown code and an inactive one share the same message. The wording follows the mode:
    // chart account when unified, commitment code otherwise.
    if (q->IsEmpty() || q->Fields(1)->AsInteger() != 1)
        falha(conta ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
    if (q->Fields(2)->AsInteger() != 1)
        falha(conta ? "Conta Contábil não ativada para Financeiro!!"
                    : "Empenho não ativado para Financeiro!!");
    lblDescContaContabil->SetCaption(q->Fields(0)->AsString());
}

// Applies the collection kind. The account is cleared before anything else, also when the kind was
// left unchanged, and comes back through edtBancoExit or a new choice by the user.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit(ui::Component& sender) {
    const QString especie = edtEspecieCobranca->Text().trimmed();
    edtContaCorrente->SetText(QString());
    lblDescContaCorrente->SetCaption(QString());
    v_sequencial_conta_corrente = 0;
    if (especie.isEmpty()) {
        lblDescEspecieCobranca->SetCaption(QStringLiteral("< Todos >"));
        edtBanco->SetEnabled(true);
        mora = multa = 0;
        return;
    }
    auto q =
        Consulta(QStringLiteral("SELECT DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA\n"
                                "  FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ESPECIE"));
    q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(especie);
    q->Open();
    lblDescEspecieCobranca->SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    const bool semCorrespondente =
        !CampoTitulo("BANCO_CORRESPONDENTE").isValid() || CampoTitulo("BANCO_CORRESPONDENTE").isNull();
    // A kind of type "CO" dictates the bank, but not when the title has a correspondent bank,
    // which then stays open to editing. The same branch loads the kind's daily interest and fine;
    // other cases reset both to 0.
    if (!q->IsEmpty() && q->Fields(1)->AsString() == QLatin1String("CO") && semCorrespondente) {
        // The order matters: edtBancoEnter must record the old bank before the text changes.
        // Called afterwards, it would record the new one, and edtBancoExit would see no change and
        // skip the default account.
        edtBancoEnter(sender);
        edtBanco->SetText(q->Fields(2)->AsString());
        edtBancoExit(sender);
        // Locked last, after edtBancoExit has accepted the code. An unknown bank aborts in there,
        // and then neither the lock nor the interest and fine are applied.
        edtBanco->SetEnabled(false);
        mora = q->Fields(3)->AsFloat();
        multa = q->Fields(4)->AsFloat();
    } else {
        edtBanco->SetEnabled(true);
        mora = multa = 0;
    }
}

// Remembers the bank held before editing, for edtBancoExit to compare with. Empty or non-numeric
// text counts as 0, so filling an empty field with bank 1 is a change from 0 to 1.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoEnter(ui::Component&) {
    OldCodBanco = edtBanco->Text().trimmed().toDouble();
}

// Checks the bank, shows its name and, when the bank has changed, may replace the account with the
// bank's default one. An empty field clears the name and leaves the account alone; an unknown code
// warns and aborts.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit(ui::Component&) {
    const QString banco = edtBanco->Text().trimmed();
    if (banco.isEmpty()) {
        lblDescBanco->SetCaption(QString());
        return;
    }
    auto q = Consulta(QStringLiteral(
        "SELECT NOME, SEQUENCIAL_CONTA_CORRENTE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
    q->ParamByName(QStringLiteral("BANCO"))->SetAsString(banco);
    q->Open();
    if (q->IsEmpty()) {
        Aviso(QStringLiteral("Banco inválido! Verifique!"));
        rtl::Abort();
    }
    lblDescBanco->SetCaption(q->Fields(0)->AsString());
    NewCodBanco = banco.toDouble();
    // Three conditions must hold: the setting is on, the bank differs from the one noted on entry,
    // and it has a default account. The comparison protects an account chosen by hand when the
    // user merely passes through the field.
    if (LeConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1 &&
        NewCodBanco != OldCodBanco && !q->Fields(1)->IsNull()) {
        // LIMITA 0 switches the company filter off; with 1 the account must belong to the title's
        // company or to one linked through FILIAL. If the default account does not pass, the
        // account fields keep what they had.
        auto conta = Consulta(QStringLiteral(
            "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA, CC.NOME FROM VELDA_FIN.CONTA_CORRENTE CC\n"
            " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
            "   AND (:LIMITA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA\n"
            "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE "
            "F.CODIGO_FILIAL = :EMPRESA))"));
        conta->ParamByName(QStringLiteral("CONTA"))->SetValue(q->Fields(1)->Value());
        conta->ParamByName(QStringLiteral("LIMITA"))
            ->SetAsInteger(F_Titulo_Receber_Novo_Detalhe &&
                                   F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal == 1
                               ? 1
                               : 0);
        conta->ParamByName(QStringLiteral("EMPRESA"))->SetValue(CampoTitulo("CODIGO_EMPRESA"));
        conta->Open();
        if (!conta->IsEmpty()) {
            // Key, number and name change together, because the key is what gets saved while the
            // other two are what the user sees.
            v_sequencial_conta_corrente = conta->Fields(0)->AsFloat();
            edtContaCorrente->SetText(conta->Fields(1)->AsString());
            lblDescContaCorrente->SetCaption(conta->Fields(2)->AsString());
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteEnter(ui::Component&) {
    OldCodBanco = edtBanco->Text().trimmed().toDouble();
}

// Turns the typed number into an account key within the chosen bank. One match is taken, several
// open the lookup, and none clears the field without a message.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit(ui::Component&) {
    const QString numero = edtContaCorrente->Text().trimmed();
    // The key must go together with the text: saving sends the key, so a leftover one would point
    // to an account no longer shown.
    auto limpa = [this] {
        edtContaCorrente->SetText(QString());
        lblDescContaCorrente->SetCaption(QString());
        v_sequencial_conta_corrente = 0;
    };
    if (numero.isEmpty()) {
        limpa();
        return;
    }
    try {
        auto q = Consulta(
            QStringLiteral("SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NOME FROM VELDA_FIN.CONTA_CORRENTE CC\n"
                           " WHERE CC.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA = :NUMERO\n"
                           "   AND (:LIMITA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA\n"
                           "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F "
                           "WHERE F.CODIGO_FILIAL = :EMPRESA))"));
        q->ParamByName(QStringLiteral("BANCO"))->SetAsString(edtBanco->Text().trimmed());
        q->ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        q->ParamByName(QStringLiteral("LIMITA"))
            ->SetAsInteger(F_Titulo_Receber_Novo_Detalhe &&
                                   F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal == 1
                               ? 1
                               : 0);
        q->ParamByName(QStringLiteral("EMPRESA"))->SetValue(CampoTitulo("CODIGO_EMPRESA_LOCAL"));
        q->Open();
        int linhas = 0;
        // Counts by walking through the rows, which leaves the cursor at the end; First brings it
        // back so that the fields read below are those of the single match.
        for (q->First(); !q->Eof(); q->Next()) ++linhas;
        q->First();
        if (linhas > 1) {
            Aviso(QStringLiteral("Existem várias contas correntes com o número informado..") +
                  QLatin1Char('\r') +
                  QStringLiteral(" Informe a conta corrente desejada na pesquisa a seguir!"));
            // Closing the lookup without a choice clears the account, as the number alone does not
            // say which one was meant.
            if (!pesquisaContaCorrente()) limpa();
        } else if (linhas == 1) {
            v_sequencial_conta_corrente = q->Fields(0)->AsFloat();
            lblDescContaCorrente->SetCaption(q->Fields(1)->AsString());
        } else {
            limpa();
        }
    } catch (const rtl::EAbort&) {
        // EAbort is passed on so that a deliberate stop still stops the caller. Its handler stands
        // first because handlers are tried in order; other errors end up as a cleared account.
        throw;
    } catch (const std::exception&) {
        limpa();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ReabreGerados() {
    Reabre(Q_TituloReceberGerado);
}

// Tells whether a slip is stored for the title. It decides both whether the conversion can still
// be undone and which way b_imprimeClick prints.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PossuiBoleto(double titulo) {
    Q_VerificaBoleto.Close();
    Q_VerificaBoleto.ParamByName(QStringLiteral("sequencial_titulo_receber"))->SetAsFloat(titulo);
    Q_VerificaBoleto.Open();
    return !Q_VerificaBoleto.IsEmpty();
}

// One button with two jobs, told apart by its caption: "&Gravar" creates the title, anything else
// undoes it. The caption is the state itself, so its text must be the same here, in the
// constructor and where it is switched below.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(ui::Component&) {
    if (B_Gravar->Caption() == QLatin1String("&Gravar")) {
        // Bank and account are checked again here because the button may be pressed with values
        // that no exit handler has accepted. COUNT(*) returns a row in any case, so 0 means not
        // found.
        auto banco =
            Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
        banco->ParamByName(QStringLiteral("BANCO"))->SetAsString(edtBanco->Text().trimmed());
        banco->Open();
        if (banco->Fields(0)->AsInteger() == 0) {
            Aviso(QStringLiteral("Banco inválido! Verifique!"));
            if (edtBanco->CanFocus()) edtBanco->SetFocus();
            return;
        }
        // Here the bank is reached through the account's AGENCIA, while edtContaCorrenteExit
        // filters on the CODIGO_BANCO of the account itself.
        auto conta = Consulta(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONTA_CORRENTE CC\n"
                           "  JOIN VELDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
                           " WHERE A.CODIGO_BANCO = :BANCO AND CC.NUMERO_CONTA = :NUMERO\n"
                           "   AND (:LIMITA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA\n"
                           "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F "
                           "WHERE F.CODIGO_FILIAL = :EMPRESA))"));
        conta->ParamByName(QStringLiteral("BANCO"))->SetAsString(edtBanco->Text().trimmed());
        conta->ParamByName(QStringLiteral("NUMERO"))->SetAsString(edtContaCorrente->Text().trimmed());
        conta->ParamByName(QStringLiteral("LIMITA"))
            ->SetAsInteger(F_Titulo_Receber_Novo_Detalhe &&
                                   F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal == 1
                               ? 1
                               : 0);
        conta->ParamByName(QStringLiteral("EMPRESA"))->SetValue(CampoTitulo("CODIGO_EMPRESA_LOCAL"));
        conta->Open();
        if (conta->Fields(0)->AsInteger() == 0) {
            Aviso(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
            if (edtContaCorrente->CanFocus()) edtContaCorrente->SetFocus();
            return;
        }
        // The block commits on the server, so the new title is final before it is read back. An
        // error raised by the procedure skips the COMMIT.
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral(
            "BEGIN\n"
            "  VELDA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber => "
            ":p_sequencial_titulo_receber,\n"
            "    p_numero_titulo => :p_numero_titulo, p_conta_contabil => :p_conta_contabil,\n"
            "    p_especie_cobranca => :p_especie_cobranca, p_banco => :p_banco, p_conta_corrente => "
            ":p_conta_corrente,\n"
            "    p_data_vencimento => :p_data_vencimento, p_origem_processo => :p_origem_processo,\n"
            "    p_tipo_valor => :p_tipo_valor);\n"
            "  COMMIT;\n"
            "END;"));
        auto numeroOuNulo = [](const QString& t) {
            return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toDouble());
        };
        Q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(TituloOrigem());
        Q.ParamByName(QStringLiteral("p_numero_titulo"))->SetAsString(edtTitulo->Text().trimmed());
        Q.ParamByName(QStringLiteral("p_conta_contabil"))->SetValue(numeroOuNulo(edtContaContabil->Text()));
        Q.ParamByName(QStringLiteral("p_especie_cobranca"))
            ->SetValue(numeroOuNulo(edtEspecieCobranca->Text()));
        Q.ParamByName(QStringLiteral("p_banco"))->SetValue(numeroOuNulo(edtBanco->Text()));
        // Sends the key found by the lookups, not the number typed; it is 0 when no account has
        // been resolved.
        Q.ParamByName(QStringLiteral("p_conta_corrente"))->SetAsFloat(v_sequencial_conta_corrente);
        Q.ParamByName(QStringLiteral("p_data_vencimento"))
            ->SetValue(QDateTime(edtDataVencimento->Date(), QTime(0, 0)));
        Q.ParamByName(QStringLiteral("p_origem_processo"))->SetAsString(v_origem_processo);
        // The same index test as in MostraValor, so the option sent agrees with the amount on
        // screen.
        Q.ParamByName(QStringLiteral("p_tipo_valor"))
            ->SetAsString(cxRadioGroupValor->ItemIndex() == 1 ? QStringLiteral("VT") : QStringLiteral("VA"));
        Q.ExecSQL();
        ReabreGerados();
        // Success is judged by the generated title being there, not by the call having returned.
        // If none is found the button stays on "&Gravar" and no message appears.
        if (!Q_TituloReceberGerado.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave ") +
                               Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                                   ->AsString(),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            B_Gravar->SetCaption(QStringLiteral("&Desfazer"));
            b_detalhe->SetEnabled(true);
            b_imprime->SetEnabled(true);
        }
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Read again just before undoing, so that a slip stored since the title was created is
    // noticed. A title with a stored slip is not removed.
    ReabreGerados();
    if (!Q_TituloReceberGerado.IsEmpty() &&
        PossuiBoleto(
            Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat())) {
        ui::MessageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "BEGIN\n"
        "  VELDA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(p_sequencial_titulo_receber => "
        ":p_sequencial_titulo_receber);\n"
        "  COMMIT;\n"
        "END;"));
    // The procedure gets the source title, not the generated one, just as when creating.
    Q.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(TituloOrigem());
    Q.ExecSQL();
    ReabreGerados();
    // Undone means that the list of generated titles is now empty; after that the form is back in
    // its initial state and a new title can be created.
    if (Q_TituloReceberGerado.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Conversão desfeita com sucesso!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        B_Gravar->SetCaption(QStringLiteral("&Gravar"));
        b_detalhe->SetEnabled(false);
        b_imprime->SetEnabled(false);
    }
}

// Remittance type of the title's account. The inner join yields no row for a title without an
// account, and the result is then empty. It is trimmed because the caller compares it exactly with
// two-letter codes.
QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(double titulo) {
    auto q = Consulta(QStringLiteral(
        "SELECT CC.TIPO_REMESSA FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q->ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString().trimmed();
}

// Needs Q_TituloReceberGerado open on the title to print. The parameters are opened before
// Q_Obs_Banco, whose BeforeOpen takes bank and account from their row.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::habilitaQueriesPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    // FSQLPlugBoleto is filled in FormShow; until then the statement is built again as in the
    // constructor.
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto.isEmpty() ? SqlParametrosPlugBoleto(true)
                                                                  : FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
    Reabre(Q_Obs_Banco);
}

// Called when the form closes, so the next printing starts with these three queries closed and
// their parameters bound anew.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::fechaQueriesPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    Q_Obs_Banco.Close();
    Q_SolicitaPlugBoleto.Close();
}

// Picks one of three ways. A stored slip goes to TF_eDocImpressaoBoleto, or through the PlugBoleto
// queries when the account's type is "PM" or "PA". Without a stored slip the account is first
// tested by BoletoHomologado, and then the slip dialog opens.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(ui::Component&) {
    const QVariant empresa = CampoTitulo("CODIGO_EMPRESA");
    // Refreshes the detail form's parameters for the title's company now, as trava is worked out
    // from them further down.
    if (F_Titulo_Receber_Novo_Detalhe) {
        data::Query& p = F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda;
        p.Close();
        p.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
        p.Open();
    }
    ReabreGerados();
    if (Q_TituloReceberGerado.IsEmpty()) return;
    Q_TituloReceberGerado.First();
    const double gerado =
        Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    // Both answers are taken before branching; the type matters for a stored slip only, and is
    // left unused otherwise.
    const bool armazenado = PossuiBoleto(gerado);
    const QString tipo = TipoParametrizacao(gerado);
    const bool servico = tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
    if (armazenado && !servico) {
        auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(this);
        boleto->Empresa = rtl::VarToFloat(empresa);
        boleto->ImprimeBoletoGerado(gerado, true);
        return;
    }
    if (armazenado) {
        habilitaQueriesPlugBoleto();
        IncluiBoletosPlugBoleto(this, Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
        // Opened after the parameters because its BeforeOpen reads the title from their row.
        // ImprimeLotePlugBoleto then works on this result.
        Reabre(Q_SolicitaPlugBoleto);
        ImprimeLotePlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("Print"), nullptr, QString());
        return;
    }
    // A correspondent account takes precedence over the title's own, and the same key serves for
    // the number lookup and for BoletoHomologado.
    const QVariant correspondente =
        Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->Value();
    const QVariant conta =
        correspondente.isValid() && !correspondente.isNull()
            ? correspondente
            : Q_TituloReceberGerado.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->Value();
    // Joins number and check digit the way BoletoHomologado receives them: number 12345 with digit
    // 6 gives "12345-6".
    auto numero =
        Consulta(QStringLiteral("SELECT NUMERO_CONTA || '-' || DIGITO FROM VELDA_FIN.CONTA_CORRENTE\n"
                                " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    numero->ParamByName(QStringLiteral("CONTA"))->SetValue(conta);
    numero->Open();
    // A negative answer ends printing here, before the dialog is created.
    if (!BoletoHomologado(numero->IsEmpty() ? QString() : numero->Fields(0)->AsString(), 1,
                          Q_TituloReceberGerado.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value(),
                          conta))
        return;
    auto dialogo = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    dialogo->setSequencialTitulo(gerado);
    // The tests run from left to right and stop at the first that fails, so the field is read only
    // from an open query that has a row. In the other cases the result is false.
    const bool trava = F_Titulo_Receber_Novo_Detalhe &&
                       F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda.Active() &&
                       !F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda.IsEmpty() &&
                       F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda
                               .FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))
                               ->AsInteger() == 1;
    dialogo->habilitaOpcaoValorDocumento(trava);
    dialogo->ShowModal();
}

// The viewer gets this form's data source, not a copy, so the list is refreshed first and must
// stay open while the dialog is shown.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(ui::Component&) {
    ReabreGerados();
    auto visualiza =
        std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this, &DS_TituloReceberGerado);
    visualiza->ShowModal();
}

namespace {

// The global lookup dialog (a private one when the library's is not there); the chosen first column.
QVariant Pesquisa(const QString& sql, const ValoresPesquisa& valores) {
    // Starts out invalid and is handed to Open to receive the choice; if it is not filled,
    // Escolhido reports that nothing was picked.
    QVariant resultado;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        // propria owns the private dialog and frees it on return; pesquisa is a plain pointer, so
        // the shared dialog is left alone.
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa = propria.get();
    }
    pesquisa->Open(sql, valores, 1, resultado, QString(), pgWordSearch, 1, 2);
    return resultado;
}

// Missing, null and blank values all count as no choice, which makes the callers leave their
// fields as they were.
bool Escolhido(const QVariant& v) {
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaContabilClick(ui::Component& sender) {
    const int unificado =
        F_Titulo_Receber_Novo_Detalhe ? F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado : 0;
    QString sql = QStringLiteral(
        "SELECT E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\" FROM VELDA_GER.EMPENHO E\n"
        "  JOIN VELDA_GER.GRUPO_EMPENHO G ON G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO\n"
        " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('R', 'I')");
    ValoresPesquisa valores;
    if (unificado != 0) {
        sql += QStringLiteral(
            "\n   AND EXISTS (SELECT 1 FROM VELDA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
            "                  AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN\n"
            "                       (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F WHERE F.CODIGO_FILIAL = "
            ":EMPRESA))\n"
            "                  AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = "
            "0)");
        // Added together with the clause that names it, since the shorter statement has no EMPRESA
        // parameter.
        valores.push_back({QStringLiteral("EMPRESA"), CampoTitulo("CODIGO_EMPRESA")});
    }
    const QVariant v = Pesquisa(sql, valores);
    if (!Escolhido(v)) return;
    edtContaContabil->SetText(v.toString());
    edtContaContabilExit(sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnEspecieCobrancaClick(ui::Component& sender) {
    const QVariant v =
        Pesquisa(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\"\n"
                                "  FROM VELDA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO"),
                 {});
    if (!Escolhido(v)) return;
    edtEspecieCobranca->SetText(v.toString());
    // Setting the text does not apply the kind by itself; this call loads the description, clears
    // the account and may set and lock the bank.
    edtEspecieCobrancaExit(sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnBancoClick(ui::Component& sender) {
    const QVariant v = Pesquisa(
        QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM VELDA_FIN.BANCO ORDER BY NOME"),
        {});
    if (!Escolhido(v)) return;
    // Same order as in edtEspecieCobrancaExit: the old bank is noted before the text changes, so
    // edtBancoExit can recognise a new bank and load its default account.
    edtBancoEnter(sender);
    edtBanco->SetText(v.toString());
    edtBancoExit(sender);
}

// The result is ignored on purpose of the flow: closing the lookup keeps the current account,
// whereas edtContaCorrenteExit clears it in that case.
void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::btnContaCorrenteClick(ui::Component&) {
    pesquisaContaCorrente();
}

// Lets the user pick an account of the bank now in edtBanco. Returns true once key, number and
// name have been set together; on false none of them has been touched, and the caller decides what
// to do with the old values.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::pesquisaContaCorrente() {
    const bool limita =
        F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal == 1;
    // The key must stay the first column, because that is the one Pesquisa returns. Number and
    // name are there for the user to tell accounts apart.
    const QVariant v = Pesquisa(
        QStringLiteral(
            "SELECT CC.SEQUENCIAL_CONTA_CORRENTE \"Chave\", CC.NOME \"Nome\", CC.NUMERO_CONTA \"Conta\"\n"
            "  FROM VELDA_FIN.CONTA_CORRENTE CC\n"
            " WHERE CC.CODIGO_BANCO = :BANCO\n"
            "   AND (:LIMITA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA\n"
            "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
            "                                  WHERE F.CODIGO_FILIAL = :EMPRESA))\n"
            " ORDER BY CC.NOME"),
        {{QStringLiteral("BANCO"), edtBanco->Text().trimmed()},
         {QStringLiteral("LIMITA"), limita ? 1 : 0},
         {QStringLiteral("EMPRESA"), CampoTitulo("CODIGO_EMPRESA_LOCAL")}});
    if (!Escolhido(v)) return false;
    // The lookup gives back the key alone, so the row is read again to obtain number and name. If
    // it no longer exists, the choice counts as not made.
    auto q = Consulta(
        QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME FROM VELDA_FIN.CONTA_CORRENTE\n"
                       " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q->ParamByName(QStringLiteral("CONTA"))->SetValue(v);
    q->Open();
    if (q->IsEmpty()) return false;
    v_sequencial_conta_corrente = q->Fields(0)->AsFloat();
    edtContaCorrente->SetText(q->Fields(1)->AsString());
    lblDescContaCorrente->SetCaption(q->Fields(2)->AsString());
    return true;
}
