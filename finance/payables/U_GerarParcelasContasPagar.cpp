/*
 * Creates a series of payable installments from the title open in F_Titulo_Pagar. The user picks a
 * count, a due date mode and whether the copies keep the source's origin or become forecasts;
 * B_OKClick then works out date, value and number for each copy and inserts it straight from the
 * source's row in the database. CopiaCustoParcela follows each insert and spreads the source's
 * cost lines over the new title. The form depends on the global forms F_Titulo_Pagar and
 * F_Titulo_Pagar_Detalhe, and contract_ mode, set through MostraContrato, changes the count, the
 * values and the numbering.
 */
#include "finance/payables/U_GerarParcelasContasPagar.h"

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Runs a query for a single value and returns the first field of the first row. Without a row the
// result is an invalid QVariant, which toInt() turns into 0, so callers that must tell "no row"
// from zero check isValid() and isNull() first.
QVariant Consulta(const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
    data::Query q(&Data_Base(), "Q_Parcela");
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// The source's columns an installment copies.
const char* const ColunasCopiadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
    "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA",
    "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO",
    "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO"};

}  // namespace

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_GerarParcelasContasPagar")) {
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    SetClientWidth(470);
    SetClientHeight(330);
    // The form owns each label while pai only decides where it is drawn. The text goes through
    // fromUtf8 because some captions have accents, which Latin-1 decoding of the literal would
    // garble.
    auto rotulo = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    rotulo(this, "Label1", "Parcelas", 8, 44, 60);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
    Edit1->SetBounds(8, 60, 60, 21);
    Label4 = rotulo(this, "Label4", "Valor Parcela", 90, 44, 90);
    Label7 = rotulo(this, "Label7", "", 90, 63, 110);
    Label5 = rotulo(this, "Label5", "Valor Total Parcela", 210, 44, 120);
    Label8 = rotulo(this, "Label8", "", 210, 63, 110);
    Label6 = rotulo(this, "Label6", "Valor Contrato", 340, 44, 110);
    rgPrazo = new ui::RadioGroup(this, QStringLiteral("rgPrazo"), this);
    rgPrazo->SetCaption(QStringLiteral("Prazo"));
    rgPrazo->SetBounds(8, 90, 140, 90);
    rgPrazo->SetItems({QStringLiteral("Data Fixa"), QStringLiteral("Dia Fixo"), QStringLiteral("Projeção Dias")});
    cxDateEdit1 = new ui::DateEdit(this, QStringLiteral("cxDateEdit1"), this);
    cxDateEdit1->SetBounds(156, 100, 100, 21);
    edtDiaFixo = new ui::Edit(this, QStringLiteral("edtDiaFixo"), this);
    edtDiaFixo->SetBounds(156, 126, 40, 21);
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), this);
    Edit2->SetBounds(156, 152, 40, 21);
    Edit2->SetText(QStringLiteral("30"));
    cxRadioGroup1 = new ui::RadioGroup(this, QStringLiteral("cxRadioGroup1"), this);
    cxRadioGroup1->SetCaption(QStringLiteral("Origem"));
    cxRadioGroup1->SetBounds(8, 186, 140, 64);
    cxRadioGroup1->SetItems({QStringLiteral("Manter  Origem"), QStringLiteral("Previsão")});
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetCaption(QString());
    Panel2->SetBounds(156, 186, 306, 96);
    rotulo(Panel2, "Label9", "Local", 4, 4, 60);
    EditEmpresaLocal = new ui::Edit(this, QStringLiteral("EditEmpresaLocal"), Panel2);
    EditEmpresaLocal->SetBounds(4, 20, 50, 21);
    B_Local = new ui::SpeedButton(this, QStringLiteral("B_Local"), Panel2);
    B_Local->SetCaption(QStringLiteral("..."));
    B_Local->SetBounds(56, 20, 23, 21);
    Label10 = rotulo(Panel2, "Label10", "", 84, 23, 216);
    rotulo(Panel2, "Label11", "Emissão", 4, 48, 60);
    cxDateEdit2 = new ui::DateEdit(this, QStringLiteral("cxDateEdit2"), Panel2);
    cxDateEdit2->SetBounds(4, 64, 100, 21);
    B_OK = new ui::Button(this, QStringLiteral("B_OK"), this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetHint(QStringLiteral("Grava e fecha a tela"));
    B_OK->SetBounds(380, 296, 80, 25);

    rgPrazo->OnClick = [this](ui::Component&) { rgPrazoClick(); };
    cxRadioGroup1->OnClick = [this](ui::Component&) { cxRadioGroup1Click(); };
    B_Local->OnClick = [this](ui::Component&) { B_LocalClick(); };
    EditEmpresaLocal->OnExit = [this](ui::Component&) { EditEmpresaLocalExit(); };
    // Only F3 without a modifier opens the company search; other keys pass through unchanged.
    EditEmpresaLocal->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        B_LocalClick();
    };
    Edit1->OnExit = [this](ui::Component&) { Edit1Exit(); };
    B_OK->OnClick = [this](ui::Component&) { B_OKClick(); };
    // Has to come after the labels are created, since it hides Label5, Label8 and Label6 through
    // their pointers.
    MostraContrato(false);
}

TF_GerarParcelasContasPagar::~TF_GerarParcelasContasPagar() {
    // The global is cleared only when it points to this very form, so destroying a second instance
    // does not cut off the first.
    if (F_GerarParcelasContasPagar == this) F_GerarParcelasContasPagar = nullptr;
}

void TF_GerarParcelasContasPagar::MostraContrato(bool contrato) {
    // More than a display switch: in contract mode the source title counts as the first
    // installment, which B_OKClick and ProximoNumero take into account.
    contrato_ = contrato;
    for (ui::Control* c : QList<ui::Control*>{Label5, Label8, Label6}) c->SetVisible(contrato);
}

void TF_GerarParcelasContasPagar::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    // A proposed fraction becomes the nearest whole number.
    bool numero = false;
    const double proposto = Edit1->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    if (numero) Edit1->SetText(rtl::FormatFloat(QStringLiteral("####"), proposto));
    // Starts each showing at 0, so an id from an earlier run is not taken for a new one.
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
    // Called directly so that the visible input matches the current mode even if the user never
    // clicks the group.
    rgPrazoClick();
}

// Shows the one input that belongs to the chosen due date mode; with nothing selected (-1) all
// three are hidden. Fixed date mode also proposes the source's original due date, provided the
// detail form's table is open. Hiding cxDateEdit1 does not clear it, and B_OKClick takes its date
// as the starting point in the other modes too.
void TF_GerarParcelasContasPagar::rgPrazoClick() {
    const int modo = rgPrazo->ItemIndex();
    cxDateEdit1->SetVisible(modo == 0);
    edtDiaFixo->SetVisible(modo == 1);
    Edit2->SetVisible(modo == 2);
    if (modo == 0 && F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->MainTable &&
        F_Titulo_Pagar_Detalhe->MainTable->Active())
        cxDateEdit1->SetDate(
            Campo(*F_Titulo_Pagar_Detalhe->MainTable, "DATA_VENCIMENTO_ORIGINAL")->AsDateTime().date());
}

// Choosing the forecast origin opens Panel2 and fills company, name and issue date from the source
// title. This happens on each click on that choice, so values typed earlier are overwritten.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    Panel2->SetVisible(previsao);
    if (!previsao || !F_Titulo_Pagar_Detalhe || !F_Titulo_Pagar_Detalhe->MainTable) return;
    data::Query& t = *F_Titulo_Pagar_Detalhe->MainTable;
    EditEmpresaLocal->SetText(Campo(t, "CODIGO_EMPRESA_LOCAL")->AsString());
    Label10->SetCaption(Campo(t, "RAZAO_SOCIAL_LOCAL")->AsString());
    cxDateEdit2->SetDate(Campo(t, "DATA_EMISSAO")->AsDateTime().date());
}

void TF_GerarParcelasContasPagar::B_LocalClick() {
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                                           "  FROM VELDA_FIS.EMPRESA E\n"
                                           " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS P)"),
                            1, r, pgWordSearch, 1, 2);
    // r stays invalid when the search returns no choice, and the company already entered is then
    // kept.
    if (!r.isValid() || r.isNull()) return;
    EditEmpresaLocal->SetText(r.toString());
    // Setting the text from code does not move the focus, so the exit handler is called by hand to
    // bring the company name up to date.
    EditEmpresaLocalExit();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    bool numero = false;
    const qlonglong empresa = EditEmpresaLocal->Text().trimmed().toLongLong(&numero);
    // Text that is not a whole number clears the name without a database lookup, so an old name
    // never stands beside an unreadable code.
    Label10->SetCaption(numero ? BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                                 QStringLiteral("CODIGO_EMPRESA"), empresa)
                                     .toString()
                               : QString());
}

// Serves both as the exit handler of Edit1 and as a check in B_OKClick, which stops on false. Only
// empty text gives false; the number itself is not examined here.
bool TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->Text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError);
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    Label7->SetVisible(true);
    Label4->SetVisible(true);
    if (contrato_ && F_Titulo_Pagar)
        Label8->SetCaption(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), F_Titulo_Pagar->v_ValorContrato));
    return true;
}

// The installment number after the source's: prefix, installment and suffix split at the first two
// separators ("/" counts as "-").
static QString ProximoNumero(const QString& numero, bool primeiro, bool contrato, int& contador, QString& prefixo,
                             QString& sufixo, bool& temSufixo) {
    // The source number is taken apart on the first call only. Counter, prefix and suffix live in
    // the caller's variables and later calls just count on, so there must be exactly one call per
    // installment, in order. Example: "123-2/5" becomes "123-2-5", splits into "123", "2" and "5",
    // and yields "123-3/5"; the next call yields "123-4/5".
    if (primeiro) {
        QString s = numero;
        s.replace(QLatin1Char('/'), QLatin1Char('-'));
        QString parte;
        const qsizetype p1 = s.indexOf(QLatin1Char('-'));
        temSufixo = false;
        if (p1 < 0) {
            prefixo.clear();
            parte = s;
        } else {
            prefixo = s.left(p1);
            const QString resto = s.mid(p1 + 1);
            const qsizetype p2 = resto.indexOf(QLatin1Char('-'));
            if (p2 < 0) {
                parte = resto;
            } else {
                parte = resto.left(p2);
                // The suffix is everything after the second separator, further separators
                // included: "123-2-5-9" leaves "5-9".
                sufixo = resto.mid(p2 + 1);
                temSufixo = true;
            }
        }
        // An empty middle part counts as installment 1, so "123-" continues with "123-2".
        if (parte.isEmpty()) parte = QStringLiteral("1");
        bool inteiro = false;
        const int n = parte.toInt(&inteiro);
        // A middle part that is not a number gives nothing to count from. The series then starts
        // at 1, or at 2 for a contract, where the source title already stands for installment 1:
        // "123-A" gives "123-1" or "123-2".
        contador = inteiro ? n + 1 : (contrato ? 2 : 1);
    } else {
        ++contador;
    }
    QString r = prefixo + QLatin1Char('-') + QString::number(contador);
    // The suffix is joined with "/" even where the source used "-", so "123-2-5" is followed by
    // "123-3/5".
    if (temSufixo) r += QLatin1Char('/') + sufixo;
    return r;
}

// Confirms, runs Grava on pending edits, and then builds the installments one at a time. Each
// round settles the due date, the origin, the value and the number before it writes, and the order
// matters because later rounds query the rows that earlier ones stored.
void TF_GerarParcelasContasPagar::B_OKClick() {
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (!editor || !F_Titulo_Pagar) return;
    data::Query& t = F_Titulo_Pagar->Q_TituloPagar;
    const int n = Edit1->Text().trimmed().toInt();
    // For a contract the source title is itself one of the n installments: 12 asks for 11 new
    // titles there and for 12 otherwise.
    const int quantos = contrato_ ? n - 1 : n;
    if (ui::MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Grava has to run before the copies are made, because the INSERT below reads the source from
    // its stored row and not from the dataset. It is left out once the title has a DATA_BAIXA or
    // when the dataset is not being edited.
    if (editor->AtivaOuDesativa && Campo(t, "DATA_BAIXA")->IsNull() &&
        (t.State() == data::dsEdit || t.State() == data::dsInsert))
        editor->Grava();
    if (!Edit1Exit()) return;
    double valor = Campo(*editor->MainTable, "VALOR")->AsFloat();
    // What n equal installments leave over from the contract value. With 1000.00 in 3 installments
    // of 333.33 the difference is 0.01, which goes to the last one. The multiplication uses n and
    // not quantos since the source title carries its share too. Decimal arithmetic keeps binary
    // rounding noise out of the cents.
    const double diferenca =
        contrato_ ? hostdb::decimal::sub(F_Titulo_Pagar->v_ValorContrato, hostdb::decimal::mul(n, valor)) : 0;
    // Read once before the loop, so that the whole series is copied from the same title and
    // numbered from the same starting number.
    const QVariant origemTitulo = Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
    const QString numeroOrigem = Campo(t, "NUMERO_TITULO")->AsString();
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    const int modo = rgPrazo->ItemIndex();
    QDate vencimento = cxDateEdit1->Date();
    // Keeps the starting date apart, since vencimento changes from round to round.
    const QDate base = vencimento;
    int contador = 0;
    QString prefixo, sufixo;
    bool temSufixo = false;
    for (int i = 1; i <= quantos; ++i) {
        // Day projection adds to the previous due date, so 30 days give base + 30, + 60, + 90. The
        // monthly mode instead counts i months from the unchanged base. Chaining would drift:
        // ADD_MONTHS takes January 30 to February 28, and from there, as a month's last day, to
        // March 31, whereas two months from the base give March 30. The remaining case puts the
        // whole series on the base date.
        if (modo == 2)
            vencimento = vencimento.addDays(Edit2->Text().trimmed().toInt());
        else if (modo == 1)
            vencimento = Consulta(QStringLiteral("SELECT ADD_MONTHS(:BASE, :MESES) FROM DUAL"),
                                  {{QStringLiteral("BASE"), QDateTime(base, QTime())}, {QStringLiteral("MESES"), i}})
                             .toDateTime()
                             .date();
        else
            vencimento = base;
        const QString origem = previsao ? QStringLiteral("P") : Campo(t, "ORIGEM")->AsString();
        editor->Verifica_Rateio();
        // Forecast titles take company and issue date from this form instead of the source. Both
        // checks stand before the insert, so when one fails in the first round nothing has been
        // written.
        if (previsao && EditEmpresaLocal->Text().trimmed().isEmpty()) {
            Mensagem(QStringLiteral("É necessário informar a Empresa Local!  "), ui::mtError);
            rtl::Abort();
        }
        if (previsao && !cxDateEdit2->Date().isValid()) {
            Mensagem(QStringLiteral("É necessário informar data de Emissão!  "), ui::mtError);
            rtl::Abort();
        }
        const double novo = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR"));
        // After a complete run this holds the id of the last installment created.
        v_new_sequencial = novo;
        // Forecast titles skip both corrections below and carry the source's plain value.
        if (origem != QLatin1String("P")) {
            // The last installment takes what is still open on the entry invoice.
            // SEQUENCIAL_NOTA_ENTRADA is among the copied columns, so the sum covers the source
            // and the copies already stored: for an invoice of 1000.00, a source of 333.33 and n =
            // 2, the first copy brings the sum to 666.66 and the second gets 333.34. For a
            // contract i ends at n - 1, so this branch is never entered.
            if (i == n && !Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->IsNull()) {
                const QVariant resto = Consulta(
                    QStringLiteral("SELECT N.VALOR_TOTAL - (SELECT NVL(SUM(T.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR T\n"
                                   "                        WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
                                   "  FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                    {{QStringLiteral("NOTA"), Campo(t, "SEQUENCIAL_NOTA_ENTRADA")->Value()}});
                // With nothing left, or no invoice found, the installment keeps the source's
                // value.
                if (resto.isValid() && !resto.isNull() && resto.toDouble() > 0) {
                    valor = resto.toDouble();
                    Label7->SetCaption(rtl::FormatFloat(QStringLiteral("0.00"), valor));
                }
            }
            // Adds the contract difference to the last copy only; the loop ends there, so the
            // changed valor is not carried into another installment.
            if (contrato_ && i == quantos) valor = hostdb::decimal::add(valor, diferenca);
        }
        // i == 1 makes the function parse the source number; contador, prefixo, sufixo and
        // temSufixo then carry the series and are declared outside the loop for that reason.
        v_numero_titulo = ProximoNumero(numeroOrigem, i == 1, contrato_, contador, prefixo, sufixo, temSufixo);
        const int iguais = Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO\n"
                                                   "   AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE\n"
                                                   "   AND CODIGO_FORNECEDOR = :FORNECEDOR"),
                                    {{QStringLiteral("NUMERO"), v_numero_titulo},
                                     {QStringLiteral("EMPRESA"), Campo(t, "CODIGO_EMPRESA")->Value()},
                                     {QStringLiteral("ESPECIE"), Campo(t, "SEQUENCIAL_ESPECIE_TITULO")->Value()},
                                     {QStringLiteral("FORNECEDOR"), Campo(t, "CODIGO_FORNECEDOR")->Value()}})
                               .toInt();
        // A title counts as a duplicate when number, company, kind and supplier all match. Ending
        // here keeps the installments of earlier rounds, which are already committed.
        if (iguais > 0) {
            Mensagem(QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                                    "espécie e empresa!"),
                     ui::mtWarning);
            return;
        }
        try {
            QStringList colunas, valores;
            // Both lists are built in the same pass, so column and value positions always agree. A
            // column that the INSERT names itself, such as VALOR or ORIGEM, must not be added to
            // ColunasCopiadas, or it would appear twice in the statement.
            for (const char* c : ColunasCopiadas) {
                colunas << QLatin1String(c);
                valores << QStringLiteral("T.") + QLatin1String(c);
            }
            data::Query q(&Data_Base(), "Q_InsereParcela");
            // Insert and COMMIT travel in one block, so each installment is stored for good before
            // the next begins. The next rounds count on this when they add up the invoice.
            // Parameters that occur more than once, such as :VENCIMENTO and :ORIGEM, are set once
            // by name.
            q.SQL().SetText(
                QStringLiteral("BEGIN\n  INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, ") + colunas.join(QStringLiteral(", ")) +
                QStringLiteral(",\n    DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, "
                               "USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL)\n"
                               "  SELECT :NOVO, ") +
                valores.join(QStringLiteral(", ")) +
                QStringLiteral(",\n    :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, UID, USER,\n"
                               "    CASE WHEN :ORIGEM = 'P' THEN :EMISSAO ELSE T.DATA_EMISSAO END,\n"
                               "    CASE WHEN :ORIGEM = 'P' THEN :LOCAL ELSE T.CODIGO_EMPRESA_LOCAL END\n"
                               "    FROM VELDA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :ORIGEM_TITULO;\n"
                               "  COMMIT;\nEND;"));
            q.ParamByName(QStringLiteral("NOVO"))->SetAsFloat(novo);
            q.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(QDateTime(vencimento, QTime()));
            q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(v_numero_titulo);
            q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origem);
            // The type is given explicitly because the value may be an empty QVariant, which
            // carries no type of its own.
            q.ParamByName(QStringLiteral("EMISSAO"))->SetDataType(data::ftDateTime);
            q.ParamByName(QStringLiteral("EMISSAO"))
                ->SetValue(previsao ? QVariant(QDateTime(cxDateEdit2->Date(), QTime())) : QVariant());
            q.ParamByName(QStringLiteral("LOCAL"))
                ->SetValue(previsao ? QVariant(EditEmpresaLocal->Text().trimmed().toLongLong()) : QVariant());
            q.ParamByName(QStringLiteral("ORIGEM_TITULO"))->SetValue(origemTitulo);
            q.ExecSQL();
            // Comes after ExecSQL because the cost lines refer to the title just inserted. It
            // receives valor after the corrections, so the lines are spread over the amount really
            // stored.
            CopiaCustoParcela(valor, novo, origemTitulo.toDouble());
        } catch (...) {
            // Takes back the id set before the insert, then lets the error go on to the caller.
            v_new_sequencial = 0;
            throw;
        }
    }
    Mensagem(QStringLiteral("Parcelas geradas com sucesso !"), ui::mtInformation);
    if (Edit1->CanFocus()) Edit1->SetFocus();
}

// Copies the cost lines of title origem to title novo, scaled so that they add up to total. A
// title that already has cost lines is left alone, which prevents a second set.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(double total, double novo, double origem) {
    if (Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                 {{QStringLiteral("T"), novo}})
            .toInt() > 0)
        return;
    // The codes stay QVariant so that a database NULL is written back as NULL; valor is a plain
    // number because the query turns NULL into 0.
    struct Linha {
        QVariant objeto, empenho, origem, historico;
        double valor;
    };
    std::vector<Linha> linhas;
    {
        // The lines are read into memory first, as their sum is needed before a share can be
        // computed. ORDER BY settles which line is last and so takes the rounding remainder.
        data::Query q(&Data_Base(), "Q_CustoOrigem");
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, NVL(VALOR, 0)\n"
                                       "  FROM VELDA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T\n"
                                       " ORDER BY ID_CUSTO_TITULO_PAGAR"));
        q.ParamByName(QStringLiteral("T"))->SetAsFloat(origem);
        q.Open();
        for (; !q.Eof(); q.Next())
            linhas.push_back({q.Fields(0)->Value(), q.Fields(1)->Value(), q.Fields(2)->Value(), q.Fields(3)->Value(),
                              q.Fields(4)->AsFloat()});
    }
    if (linhas.empty()) return;
    // The sum is the divisor for the shares. If it is zero no share can be computed, and if it
    // already equals total none is needed; in both cases the values are copied unchanged.
    double soma = 0;
    for (const Linha& l : linhas) soma = hostdb::decimal::add(soma, l.valor);
    // Each line keeps its share of the installment, in cents; the last takes what the rounding left.
    if (ComparaDecimais(2, soma, 0) != 0 && ComparaDecimais(2, soma, total) != 0) {
        namespace dec = hostdb::decimal;
        // Adds up the rounded shares handed out so far. Three lines of 10.00 spread over 100.00
        // give 33.33 and 33.33, and the last gets 100.00 - 66.66 = 33.34, so the lines match the
        // title to the cent. A single line simply takes the full total.
        double distribuido = 0;
        for (size_t i = 0; i < linhas.size(); ++i) {
            linhas[i].valor =
                i + 1 == linhas.size()
                    ? dec::round(dec::sub(total, distribuido), 2, dec::Rounding::HalfAwayFromZero)
                    : dec::round(linhas[i].valor * total / soma, 2, dec::Rounding::HalfAwayFromZero);
            distribuido = dec::add(distribuido, linhas[i].valor);
        }
    }
    // Builds one block with an INSERT per line. arg(i) replaces each %1 in the text, so the second
    // line uses :O1, :E1, :R1, :H1 and :V1, while :NOVO is shared. With the single COMMIT at the
    // end, the lines are stored together.
    QString bloco = QStringLiteral("BEGIN\n");
    for (size_t i = 0; i < linhas.size(); ++i)
        bloco += QStringLiteral("  INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                                "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR)\n"
                                "  VALUES (VELDA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO, :O%1, :E%1, :R%1, :H%1, :V%1);\n")
                     .arg(i);
    bloco += QStringLiteral("  COMMIT;\nEND;");
    data::Query q(&Data_Base(), "Q_CopiaCusto");
    q.SQL().SetText(bloco);
    q.ParamByName(QStringLiteral("NOVO"))->SetAsFloat(novo);
    // The names must be formed exactly as in the block above: letter plus index, starting at 0.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const QString n = QString::number(i);
        q.ParamByName(QStringLiteral("O") + n)->SetValue(linhas[i].objeto);
        q.ParamByName(QStringLiteral("E") + n)->SetValue(linhas[i].empenho);
        q.ParamByName(QStringLiteral("R") + n)->SetValue(linhas[i].origem);
        q.ParamByName(QStringLiteral("H") + n)->SetValue(linhas[i].historico);
        q.ParamByName(QStringLiteral("V") + n)->SetAsFloat(linhas[i].valor);
    }
    q.ExecSQL();
}
