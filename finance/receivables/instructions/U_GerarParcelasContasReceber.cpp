/*
 * Runs a small form whose OK button adds further installments to an open receivable title, copying
 * the row inside the database with one INSERT ... SELECT per installment. The click handler takes
 * the title from the global list form's query and the first due date from the global detail form,
 * so both forms must exist and the query must stand on the title. Its loop carries the due date
 * and the installment counter from one pass to the next and looks for a clashing title before each
 * write. Installments already written stay when a later pass stops; a scope guard undoes only what
 * is still pending.
 */
#include "finance/receivables/instructions/U_GerarParcelasContasReceber.h"

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace {
// The columns an installment takes from its title unchanged. The bank number and the settlement
// (DATA_BAIXA, VALOR_RECEBIDO, USUARIO_BAIXA, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE_BAIXA) are the
// title's own: a copy repeating them would be a second slip with one "nosso número", or settled.
const char* const ColunasCopiadas[] = {"SEQUENCIAL_COBRANCA",
                                       "SEQUENCIAL_NOTA_SAIDA",
                                       "SEQUENCIAL_TRANSPORTADORA",
                                       "CODIGO_EMPENHO",
                                       "CODIGO_CLIENTE",
                                       "SEQUENCIAL_ESPECIE_TITULO",
                                       "CODIGO_REPRESENTANTE",
                                       "CODIGO_EMPRESA",
                                       "SEQUENCIAL_TITULO_ANTERIOR",
                                       "SEQUENCIAL_BORDERO",
                                       "DATA_EMISSAO",
                                       "VALOR",
                                       "MULTA",
                                       "MORA_DIARIA",
                                       "DESCONTO",
                                       "DATA_DESCONTO",
                                       "ORIGEM",
                                       "JUSTIFICATIVA",
                                       "COMISSAO",
                                       "TERMO_RESPONSABILIDADE",
                                       "USUARIO_REABERTURA",
                                       "DATA_REABERTURA",
                                       "DATA_COMISSAO",
                                       "ABATIMENTO",
                                       "DESPESAS",
                                       "NUMERO_COBRANCA",
                                       "NUMERO_RECNO_DATAFLEX",
                                       "SEQUENCIAL_AD",
                                       "CODIGO_INDICE",
                                       "CODIGO_BANCO",
                                       "SEQUENCIAL_CONTA_CORRENTE",
                                       "BANCO_CORRESPONDENTE",
                                       "OBSERVACAO",
                                       "DATA_LUCRO_PERDA",
                                       "CODIGO_INDICE_LUCRO_PERDA",
                                       "VALOR_LUCRO_PERDA",
                                       "ID_CONTRATO",
                                       "ID_ESPECIE_COBRANCA",
                                       "CODIGO_EMPRESA_LOCAL",
                                       "CODIGO_CLIENTE_EMITENTE",
                                       "CODIGO_OBJETO_CUSTO"};

// A title number's prefix and installment: "/" and "-" both separate; a suffix after a second
// separator is dropped. Without a separator the whole number is the installment.
void PartesNumero(const QString& numero, QString& prefixo, QString& parcela) {
    const qsizetype primeiro = numero.indexOf(QRegularExpression(QStringLiteral("[/-]")));
    if (primeiro < 0) {
        prefixo.clear();
        parcela = numero.trimmed();
    } else {
        prefixo = numero.left(primeiro);
        // The search restarts just after the first separator, and the length leaves out both of
        // them. For "1234/2-5" the separators stand at 4 and 6, so mid(5, 1) gives installment "2"
        // with prefix "1234".
        const qsizetype segundo = numero.indexOf(QRegularExpression(QStringLiteral("[/-]")), primeiro + 1);
        parcela = (segundo < 0 ? numero.mid(primeiro + 1) : numero.mid(primeiro + 1, segundo - primeiro - 1))
                      .trimmed();
    }
    // A number that ends in its separator, such as "1234/", counts as installment 1, so the first
    // copy becomes number 2.
    if (parcela.isEmpty()) parcela = QStringLiteral("1");
}
}  // namespace

// Builds the controls in code and ties their events to the form's own methods. The handlers drop
// the events' arguments and also the result of Edit1Exit, so a false from it does not stop
// anything by itself.
TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_GerarParcelasContasReceber")) {
    SetCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    SetClientWidth(330);
    SetClientHeight(200);
    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    rotulo("Label1", "Parcelas", 8, 44, 60);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
    Edit1->SetBounds(8, 60, 60, 21);
    Label4 = rotulo("Label4", "Valor Parcela", 90, 44, 110);
    Label7 = rotulo("Label7", "", 90, 63, 110);
    rgPrazo = new ui::RadioGroup(this, QStringLiteral("rgPrazo"), this);
    rgPrazo->SetCaption(QStringLiteral("Prazo"));
    rgPrazo->SetBounds(8, 92, 140, 70);
    // The order matters: rgPrazoClick tests for index 0 and B_OKClick for index 1, so a new choice
    // belongs at the end or both tests must change.
    rgPrazo->SetItems({QStringLiteral("Fixo"), QStringLiteral("Projeção Dias")});
    Label3 = rotulo("Label3", "", 156, 110, 100);
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), this);
    Edit2->SetBounds(156, 132, 40, 21);
    Edit2->SetText(QStringLiteral("30"));
    B_OK = new ui::SpeedButton(this, QStringLiteral("B_OK"), this);
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetBounds(236, 166, 86, 25);
    rgPrazo->OnClick = [this](ui::Component&) { rgPrazoClick(); };
    Edit1->OnExit = [this](ui::Component&) { Edit1Exit(); };
    B_OK->OnClick = [this](ui::Component&) { B_OKClick(); };
}

// Clears the key left by an earlier run and calls rgPrazoClick by hand, so that the visible
// controls agree with the current choice before the user has clicked anything.
void TF_GerarParcelasContasReceber::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    v_new_sequencial = 0;
    rgPrazoClick();
}

// Shows either Label3 or Edit2, never both: the day count has a meaning only when the due dates
// are projected.
void TF_GerarParcelasContasReceber::rgPrazoClick() {
    const bool fixo = rgPrazo->ItemIndex() == 0;
    Label3->SetVisible(fixo);
    Edit2->SetVisible(!fixo);
}

// Tests only that something was typed; whether it is a whole number is decided in B_OKClick.
// Returns false after the error dialog, with the focus put back where the control can take it.
bool TF_GerarParcelasContasReceber::Edit1Exit() {
    if (Edit1->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return false;
    }
    Label4->SetVisible(true);
    return true;
}

// Asks for confirmation, saves the open title, reads both numbers, then writes the installments
// one by one. The numbers are converted before the loop, so bad text raises before a key is drawn
// or a row written.
void TF_GerarParcelasContasReceber::B_OKClick() {
    if (ui::MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), ui::mtInformation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo;
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (!lista || !detalhe) return;
    data::Query& t = lista->Q_Titulo_Receber;
    // The copy is made from the stored row, not from the dataset, so edits still open on the
    // screen must be saved first or the installments would miss them.
    if (t.State() == data::dsEdit || t.State() == data::dsInsert) detalhe->Grava();
    // Tested again because the OnExit handler ignores what Edit1Exit returns, so an empty field
    // can still get this far.
    if (Edit1->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), ui::mtError, {ui::mbOK});
        if (Edit1->CanFocus()) Edit1->SetFocus();
        return;
    }
    bool ok = false;
    const int n = Edit1->Text().trimmed().toInt(&ok);
    if (!ok)
        throw rtl::Exception(
            QStringLiteral("'%1' não é um número inteiro válido").arg(Edit1->Text().trimmed()));
    // With the fixed choice Edit2 is not read and ok keeps the true of the first conversion, so
    // whatever text stands there cannot raise.
    const int dias = rgPrazo->ItemIndex() == 1 ? Edit2->Text().trimmed().toInt(&ok) : 0;
    if (!ok)
        throw rtl::Exception(
            QStringLiteral("'%1' não é um número inteiro válido").arg(Edit2->Text().trimmed()));
    // This key picks the source row in the INSERT ... SELECT below.
    const QVariant origem = t.FieldByName(QStringLiteral("CHAVE"))->Value();
    const QVariant empresa = t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    QDate vencimento = detalhe->DBE_Data_Vencimento->Date();
    QString prefixo;
    int contador = 0;
    // Each installment is committed by its own block: what a failure leaves pending is only the one it
    // hit (its key drawn, its selection row), which must not hold the installation's write lock.
    struct Desfaz {
        bool ativo = true;
        ~Desfaz() {
            if (!ativo) return;
            // The destructor may run while an exception is already unwinding, and a second one
            // leaving it would end the program, so a failing rollback is swallowed and the first
            // error still reaches the caller.
            try {
                data::Database& banco = Data_Base();
                if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
            } catch (...) {
            }
        }
    } desfaz;
    for (int k = 1; k <= n; ++k) {
        // The date accumulates over the passes. From 10 January with 30 days, three installments
        // fall due on 9 February, 11 March and 10 April in a common year. With the fixed choice
        // they all keep the title's due date.
        if (rgPrazo->ItemIndex() == 1) vencimento = vencimento.addDays(dias);
        v_new_sequencial = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_RECEBER"));
        // The title's number is split only on the first pass; later ones just count on. "1234/2"
        // gives prefix "1234" and installments 3, 4, 5. An installment part that is not a number,
        // as in "1234/A", starts the count at 1.
        if (k == 1) {
            QString parcela;
            PartesNumero(t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), prefixo, parcela);
            bool inteiro = false;
            const int valor = parcela.toInt(&inteiro);
            contador = inteiro ? valor + 1 : 1;
        } else {
            ++contador;
        }
        v_numero_titulo = FormataNumeroTitulo(prefixo, QString(), QString(), contador, empresa.toDouble());
        // Looks for a title with the same number, company, kind, issue day and client. TRUNC drops
        // the time of day on both sides, so two titles issued at different hours of one day still
        // clash.
        data::Query existe(&Data_Base(), "Q_ExisteParcela");
        existe.SQL().SetText(
            QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :NUMERO AND "
                           "CODIGO_EMPRESA = :EMPRESA\n"
                           "   AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND TRUNC(DATA_EMISSAO) = "
                           "TRUNC(:EMISSAO) AND CODIGO_CLIENTE = :CLIENTE"));
        existe.ParamByName(QStringLiteral("NUMERO"))->SetAsString(v_numero_titulo);
        // Type and value both come from the title's own fields, so the comparison uses the data
        // types the query already has for these columns.
        for (auto [parametro, campo] :
             {std::pair{"EMPRESA", "CODIGO_EMPRESA"}, std::pair{"ESPECIE", "SEQUENCIAL_ESPECIE_TITULO"},
              std::pair{"EMISSAO", "DATA_EMISSAO"}, std::pair{"CLIENTE", "CODIGO_CLIENTE"}}) {
            data::Field* f = t.FieldByName(QLatin1String(campo));
            auto* p = existe.ParamByName(QLatin1String(parametro));
            p->SetDataType(f->DataType());
            p->SetValue(f->Value());
        }
        existe.Open();
        if (existe.Fields(0)->AsInteger() > 0) {
            ui::MessageDlg(
                QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                               "cliente, data emissão, espécie e empresa!"),
                ui::mtWarning, {ui::mbOK});
            // Leaves without the success message, and the guard rolls back on the way out. If the
            // second of three numbers is taken, the first installment stays and the third is not
            // tried.
            return;
        }
        // Placed after the duplicate check, so a refused number gets no selection row, and before
        // the insert, whose block commits both together.
        InsereClausulaIn(33, v_new_sequencial);
        QStringList colunas;
        QStringList valores;
        // Both lists are built from the one array, which keeps each column opposite its value. The
        // key, the two due dates and the number are set apart in the statement and must stay out
        // of the array, since an INSERT may not name a column twice.
        for (const char* c : ColunasCopiadas) {
            colunas << QLatin1String(c);
            valores << QStringLiteral("T.") + QLatin1String(c);
        }
        try {
            data::Query q(&Data_Base(), "Q_InsereParcela");
            q.SQL().SetText(
                QStringLiteral("BEGIN\n  INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, NUMERO_TITULO, ") +
                colunas.join(QStringLiteral(", ")) +
                QStringLiteral(")\n  SELECT :NOVO, :VENCIMENTO, :VENCIMENTO, :NUMERO, ") +
                valores.join(QStringLiteral(", ")) +
                QStringLiteral(
                    "\n    FROM VELDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM;\n"
                    "  COMMIT;\nEND;"));
            q.ParamByName(QStringLiteral("NOVO"))->SetAsFloat(v_new_sequencial);
            // A null QTime with a valid date gives midnight, so the due date is stored without a
            // time of day.
            q.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDateTime(QDateTime(vencimento, QTime()));
            q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(v_numero_titulo);
            q.ParamByName(QStringLiteral("ORIGEM"))->SetValue(origem);
            q.ExecSQL();
        } catch (...) {
            // No row exists under the drawn key, so it is cleared before the error goes on and the
            // guard rolls back.
            v_new_sequencial = 0;
            throw;
        }
    }
    // Reached only when the loop ran to its end. Each block has committed its own work by then, so
    // the guard is switched off.
    desfaz.ativo = false;
    ui::MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), ui::mtWarning, {ui::mbOK});
    if (Edit1->CanFocus()) Edit1->SetFocus();
}
