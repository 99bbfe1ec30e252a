// The cash side of a clerk's day on a new demo installation, through the screens a clerk reaches from the
// host's menu: loading list 5030 invoiced on the invoicing screen ("&Faturar"), its title found on the
// settlement screen ("Liquidação de Títulos") by its key, settled in part by a post-dated cheque, for its
// rest by bank, that bank settlement cancelled on "Títulos Liquidados" (the title open again for its rest),
// settled again by bank, and a collection instruction with its complement given on the title from the
// receivables list's title detail. At each step the rows it writes are checked against values worked by
// hand: the title of 348,90 is due in 30 days, so it is not overdue today (no fine, no late interest), and
// it carries no early-payment discount nor abatement, so every proposal is its open value, additions and
// discounts 0. Then two clerks on the title: the second one's bank settlement is refused once the first
// has settled it.

#include "plugins/tests/road/EstradaPassos.h"

#include <QDate>

#include "core/U_Biblioteca.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/instructions/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "platform/rtl/Relogio.h"

using namespace ui::testing;

// Texts shown as text when a check fails.
static void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }

namespace {

// The demo's settlement types of company 1: 22001 "CHEQUE PRE - MOVIMENTO MATRIZ" (kind C) and 16610
// "BANCO - DEPOSITO" (kind B, current account 16610, history 16610 "RECEBIMENTO DE TITULOS" of species DEP).
const QString kCheque = QStringLiteral("22001");
const QString kBanco = QStringLiteral("16610");
// The demo's instruction 22803 "OBSERVACAO AO BANCO" takes a free complement (kind C).
const QString kInstrucao = QStringLiteral("22803");
const QString kComplemento = QStringLiteral("PAGO EM CHEQUE E DEPOSITO");

class EstradaCaixa : public estrada::InstalacaoNova {
  protected:
    void TearDown() override {
        if (faturamento) faturamento->Free();
        faturamento = nullptr;
        F_Faturamento = nullptr;
        InstalacaoNova::TearDown();
    }
    QString Ultima() { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    // The settlement screen as the host's menu opens it (stand-alone: Local the current company, every
    // company, today as base date, criterion "Chave"), the title's key typed and left (unless the clerk
    // goes straight to another tab), then passo.
    void NaLiquidacao(const std::function<void(TF_Recebimento_Titulo&)>& passo, bool digitaChave = true) {
        std::unique_ptr<TF_Recebimento_Titulo> tela(CriaForm<TF_Recebimento_Titulo>(nullptr));
        bool mostrada = false;
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo"), [&](ui::Form&) {
            mostrada = true;
            TF_Recebimento_Titulo& t = *tela;
            if (digitaChave) {
                UserType(*t.Edit1, chave);
                UserFocus(*t.Edit3);
            }
            passo(t);
            return int(ui::mrOk);
        });
        tela->ShowModal();
        EXPECT_TRUE(mostrada);
    }
    // The settlement type typed and "&Baixar".
    static void Baixa(TF_Recebimento_Titulo& t, const QString& tipo) {
        UserType(*t.Edit3, tipo);
        UserFocus(*t.Edit1);
        UserClick(*t.b_baixar);
    }
    // The title's own settlement columns: received value, settlement date (today or empty), type, user.
    QString ColunasBaixa() {
        return Texto(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_RECEBIDO, 'FM9990.00'), '-') || '|' || "
                                    "DECODE(DATA_BAIXA, NULL, '-', TRUNC(SYSDATE), 'hoje', TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY')) "
                                    "|| '|' || NVL(TO_CHAR(CODIGO_TIPO_BAIXA), '-') || '|' || NVL(USUARIO_BAIXA, '-') "
                                    "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                     chave);
    }
    QString Aberto() {
        return Texto(QStringLiteral("SELECT TO_CHAR(VALOR_ABERTO, 'FM9990.00') FROM VELDA_FIN.V_TITULO_RECEBER_ABERTO "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                     chave);
    }
    // The open title the settlement screen lists: key, open and updated value, fine and late interest.
    static QString NaGrade(TF_Recebimento_Titulo& t) {
        data::Query& q = t.Q_Titulo_Aberto;
        if (!q.Active() || q.RecordCount() != 1) return QStringLiteral("(%1 titles)").arg(q.Active() ? q.RecordCount() : -1);
        const auto v = [&q](const char* c) { return QString::number(q.FieldByName(QLatin1String(c))->AsFloat(), 'f', 2); };
        return q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsString() + u'|' + v("VALOR_ABERTO") + u'|' +
               v("VALOR_ATUALIZADO") + u'|' + v("VALOR_MULTA") + u'|' + v("VALOR_MORA");
    }
    // A bank settlement of the whole open rest: the dialog proposes it, the clerk confirms with "&OK".
    // Returns the movement's key.
    QString BaixaPorBanco(const QString& foto) {
        NaLiquidacao([&](TF_Recebimento_Titulo& t) {
            EXPECT_EQ(NaGrade(t), chave + QStringLiteral("|248.90|248.90|0.00|0.00"));
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco"), [&](ui::Form& f) {
                auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
                // The open rest, the title's number as document (one title), the type's account and
                // history, the history's species, the base date.
                EXPECT_EQ(b.Label9->Caption(), QStringLiteral("248,90"));
                EXPECT_EQ(b.Edit7->Text(), QStringLiteral("9701-1"));
                EXPECT_EQ(b.Edit1->Text(), QStringLiteral("16610"));
                EXPECT_EQ(b.Edit5->Text().trimmed(), QStringLiteral("16610"));
                EXPECT_EQ(b.Label_Historico->Caption(), QStringLiteral("RECEBIMENTO DE TITULOS"));
                EXPECT_EQ(b.Edit6->Text(), QStringLiteral("DEP"));
                EXPECT_EQ(b.DateEdit1->Date(), t.DataBase->Date());
                Foto(b, foto);
                UserClick(*b.B_OK);
                return b.ModalResult();
            });
            Baixa(t, kBanco);
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        return Texto(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM VELDA_FIN.RECEBIMENTO_TITULO "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                     chave);
    }
    // What a bank settlement wrote: the receipt (type, gross, additions, discounts, net, date, user, moment)
    // and its movement (account, history, species, document, origin, value, date, user).
    QString LinhasBanco(const QString& movimento) {
        return Texto(QStringLiteral(
                         "SELECT R.CODIGO_TIPO_BAIXA || '|' || TO_CHAR(R.VALOR_BRUTO, 'FM9990.00') || '|' || "
                         "TO_CHAR(NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), 'FM9990.00') || '|' || "
                         "TO_CHAR(NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), 'FM9990.00') || '|' || "
                         "TO_CHAR(R.VALOR_LIQUIDO, 'FM9990.00') || '|' || DECODE(TRUNC(R.DATA), TRUNC(SYSDATE), 'hoje', '-') || '|' || "
                         "R.USUARIO || '|' || DECODE(TRUNC(R.DATA_CRIACAO), TRUNC(SYSDATE), 'hoje', '-') || ' / ' || "
                         "M.SEQUENCIAL_CONTA_CORRENTE || '|' || M.CODIGO_HISTORICO || '|' || M.CODIGO_ESPECIE_MOVIMENTO || '|' || "
                         "M.DOCUMENTO || '|' || M.ORIGEM || '|' || TO_CHAR(M.VALOR, 'FM9990.00') || '|' || "
                         "DECODE(TRUNC(M.DATA), TRUNC(SYSDATE), 'hoje', '-') || '|' || M.USUARIO "
                         "FROM VELDA_FIN.RECEBIMENTO_TITULO R JOIN VELDA_FIN.MOVIMENTO_BANCARIO M "
                         "ON M.SEQUENCIAL_MOVIMENTO = R.SEQUENCIAL_MOVIMENTO_BANCARIO "
                         "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = %1 AND R.SEQUENCIAL_TITULO_RECEBER = %2")
                         .arg(movimento, chave));
    }

    // "&Faturar" on list 5030 of company 1, ready to invoice: "Confirma a geração do Faturamento ?" Yes,
    // "Deseja distribuir?" No; then the title's key.
    void FaturaLista5030() {
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        faturamento = new TF_Faturamento(&ui::Application::Instance());
        F_Faturamento = faturamento;
        faturamento->ShowForm();
        if (!faturamento->cbAptosFaturar->Checked()) UserClick(*faturamento->cbAptosFaturar);
        {
            auto& v = *faturamento->cxGrid1DBTableView1;
            const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
            bool marcado = false;
            for (int i = 0; i < v.ViewData.RecordCount() && !marcado; ++i)
                if (v.ViewData.Records(i).Values(col).toInt() == 5030) marcado = UserClickCell(*v.Core(), i, 0);
            ASSERT_TRUE(marcado) << "list 5030 is not ready to invoice";
        }
        dialogs.OnEveryModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return int(ui::mrCancel); });
        dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
            UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
            return int(ui::mrCancel);
        });
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
        dialogs.Answer(ui::mrNo);   // "Deseja distribuir?": the list is not distributed
        UserClick(*faturamento->b_faturar);
        ASSERT_FALSE(dialogs.Texts().isEmpty());
        EXPECT_EQ(dialogs.Texts().last(), "Processamento Concluído!") << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        faturamento->SetBounds(0, 0, 1280, 720);
        Foto(*faturamento, QStringLiteral("TF_Faturamento_Caixa"));
        faturamento->Free();
        faturamento = nullptr;
        F_Faturamento = nullptr;
        chave = Texto("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA_MAT.NOTA_SAIDA S "
                      "ON S.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA WHERE S.SEQUENCIAL_ROMANEIO = 5030");
        ASSERT_FALSE(chave.isEmpty());
        dialogs.ClearCalls();
    }

    TF_Faturamento* faturamento = nullptr;
    QString chave;
};

TEST_F(EstradaCaixa, TheDaysTitleIsSettledInPartByChequeAndByBankCancelledSettledAgainAndInstructed) {
    const QDate hoje = QDate::fromString(Texto("SELECT TO_CHAR(TRUNC(SYSDATE), 'YYYY-MM-DD') FROM DUAL"), Qt::ISODate);
    ASSERT_TRUE(hoje.isValid());

    // ---- "&Faturar": list 5030, ready to invoice, on the invoicing screen of company 1 ----------------------
    FaturaLista5030();
    if (HasFatalFailure()) return;

    // The list's one order 9701 gives one title "9701-1" of the note's 348,90 (the four items' quantities
    // times their prices), due in 30 days, nothing received.
    EXPECT_EQ(chave, QStringLiteral("880033")) << "the key the guide names";
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO || '|' || TO_CHAR(VALOR, 'FM9990.00') || '|' || TO_CHAR(DATA_VENCIMENTO, 'YYYY-MM-DD') "
                    "|| '|' || NVL(TO_CHAR(DESCONTO), '-') || '|' || NVL(TO_CHAR(ABATIMENTO), '-') || '|' || ORIGEM "
                    "FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    chave),
              QStringLiteral("9701-1|348.90|%1|-|-|F").arg(hoje.addDays(30).toString(Qt::ISODate)));
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("-|-|-|-"));

    // ---- The title found by its key: open for its whole value, not overdue --------------------------------
    dialogs.ClearCalls();
    NaLiquidacao([&](TF_Recebimento_Titulo& t) {
        EXPECT_EQ(Ultima(), QString());
        EXPECT_EQ(t.DataBase->Date(), rtl::HojeNaMaquina());
        // Due in 30 days: no fine, no late interest; the updated value is the open value.
        EXPECT_EQ(NaGrade(t), chave + QStringLiteral("|348.90|348.90|0.00|0.00"));
        EXPECT_LE(t.Q_Titulo_Aberto.FieldByName(QStringLiteral("DIAS_ATRASO"))->AsFloat(), 0.0);
        t.SetBounds(0, 0, 1280, 720);
        Foto(t, QStringLiteral("TF_Recebimento_Titulo_Caixa"));
    });

    // ---- 100,00 by a post-dated cheque ---------------------------------------------------------------------
    const QDate bomPara = rtl::HojeNaMaquina().addDays(20);
    QString proposta, valorCheque, mensagemVencimento;
    NaLiquidacao([&](TF_Recebimento_Titulo& t) {
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque"), [&](ui::Form& f) {
            auto& c = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
            // "Modifica": the line proposes the open value, no additions nor discounts; lowered to 100,00.
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe"), [&](ui::Form& g) {
                auto& d = static_cast<TF_Recebimento_Titulo_Banco_Detalhe&>(g);
                data::Query& l = t.Q_Recebimento_Titulo;
                const auto v = [&l](const char* campo) {
                    return QString::number(l.FieldByName(QLatin1String(campo))->AsFloat(), 'f', 2);
                };
                proposta = v("VALOR_BRUTO") + u'|' + v("ACRESCIMO1") + u'|' + v("ACRESCIMO2") + u'|' + v("DESCONTO1") + u'|' +
                           v("DESCONTO2") + u'|' + v("VALOR_LIQUIDO");
                estrada::Digita(*d.DBEdit1, QStringLiteral("100,00"));
                UserFocus(*d.DBEdit6);
                Foto(d, QStringLiteral("TF_Recebimento_Titulo_Banco_Detalhe_Caixa"));
                UserClick(*d.B_Grava);
                return int(ui::mrOk);
            });
            UserClick(*c.b_modifica);
            // "Adiciona": the cheque, proposed at the line's 100,00; a due date before today is refused.
            dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"), [&](ui::Form& g) {
                auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(g);
                valorCheque = d.DBEdit_Valor->Text();
                estrada::Digita(*d.DBEdit_Banco, QStringLiteral("237"));
                estrada::Digita(*d.DBEdit_Agencia, QStringLiteral("0001"));
                estrada::Digita(*d.DBEdit_Conta, QStringLiteral("012345"));
                estrada::Digita(*d.DBEdit_Cheque, QStringLiteral("000501"));
                estrada::Digita(*d.DBEdit_VencimentoOriginal, rtl::HojeNaMaquina().addDays(-1).toString("dd/MM/yyyy"));
                UserFocus(*d.DBEdit_Portador);
                mensagemVencimento = Ultima();
                estrada::Digita(*d.DBEdit_VencimentoOriginal, bomPara.toString("dd/MM/yyyy"));
                UserFocus(*d.DBEdit_Portador);
                Foto(d, QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe_Caixa"));
                UserClick(*d.B_Grava);
                return int(ui::mrOk);
            });
            UserClick(*c.b_adiciona);
            Foto(c, QStringLiteral("TF_Recebimento_Titulo_Cheque_Caixa"));
            UserClick(*c.B_OK);
            return c.ModalResult();
        });
        Baixa(t, kCheque);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(proposta, QStringLiteral("348.90|0.00|0.00|0.00|0.00|348.90"));
    EXPECT_EQ(valorCheque, QStringLiteral("100,00"));
    EXPECT_EQ(mensagemVencimento, QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
    // The cheque (its initial due date the one typed, copied to its due date), the cheque receipt of the
    // title with its user and moment, and their link.
    EXPECT_EQ(Texto("SELECT TO_CHAR(C.VALOR, 'FM9990.00') || '|' || C.NUMERO_CHEQUE || '|' || TO_CHAR(C.VENCIMENTO_ORIGINAL, "
                    "'YYYY-MM-DD') || '|' || TO_CHAR(C.DATA_VENCIMENTO, 'YYYY-MM-DD') || '|' || C.CODIGO_EMPRESA || ' / ' || "
                    "R.CODIGO_TIPO_BAIXA || '|' || TO_CHAR(R.VALOR_BRUTO, 'FM9990.00') || '|' || "
                    "TO_CHAR(NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) + NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), 'FM9990.00') "
                    "|| '|' || TO_CHAR(R.VALOR_LIQUIDO, 'FM9990.00') || '|' || DECODE(TRUNC(R.DATA), TRUNC(SYSDATE), 'hoje', '-') "
                    "|| '|' || R.USUARIO || '|' || DECODE(TRUNC(R.DATA_CRIACAO), TRUNC(SYSDATE), 'hoje', '-') "
                    "FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE R JOIN VELDA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                    "ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE JOIN VELDA_FIN.CHEQUE_PRE C "
                    "ON C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE WHERE R.SEQUENCIAL_TITULO_RECEBER = " +
                    chave),
              QStringLiteral("100.00|000501|%1|%1|1 / 22001|100.00|0.00|100.00|hoje|DEMO|hoje").arg(bomPara.toString(Qt::ISODate)));
    // Received in part: 100,00 received, still open for its 248,90 (no date, type or user yet).
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("100.00|-|-|-"));
    EXPECT_EQ(Aberto(), QStringLiteral("248.90"));

    // ---- The rest by bank ------------------------------------------------------------------------------------
    const QString movimento = BaixaPorBanco(QStringLiteral("TF_Recebimento_Titulo_Banco_Caixa"));
    ASSERT_FALSE(movimento.isEmpty());
    EXPECT_EQ(LinhasBanco(movimento),
              QStringLiteral("16610|248.90|0.00|0.00|248.90|hoje|DEMO|hoje / 16610|16610|DEP|9701-1|R|248.90|hoje|DEMO"));
    // Settled: the whole value received, today, by the bank type that closed it, by the clerk; no longer
    // offered for settlement.
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("348.90|hoje|16610|DEMO"));
    EXPECT_EQ(Aberto(), QString()) << "no longer in the open titles";
    dialogs.ClearCalls();
    NaLiquidacao([&](TF_Recebimento_Titulo&) {
        EXPECT_EQ(Ultima(), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    });

    // ---- "Títulos Liquidados": today's settlements, the bank one cancelled ---------------------------------
    dialogs.ClearCalls();
    NaLiquidacao([&](TF_Recebimento_Titulo& t) {
        EXPECT_TRUE(UserSelectTab(*t.PageControl1, *t.TabSheet2));
        estrada::Digita(*t.DateEdit3, rtl::HojeNaMaquina().toString("dd/MM/yyyy"));
        estrada::Digita(*t.DateEdit4, rtl::HojeNaMaquina().toString("dd/MM/yyyy"));
        UserFocus(*t.DBLookupComboBox2);
        EXPECT_EQ(t.DateEdit3->Date(), rtl::HojeNaMaquina());
        EXPECT_EQ(t.DateEdit4->Date(), rtl::HojeNaMaquina());
        UserClick(*t.SpeedButton1);
        data::Query& q = t.Q_Baixa;
        ASSERT_TRUE(q.Active()) << dialogs.Texts().join('\n').toStdString() << erros.join('\n').toStdString();
        // The cheque (P R E, 100,00) and the bank movement (DEP, 248,90, the title's number as document).
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("MOVIMENTO_BANCARIO")->AsString() == movimento || q.FieldByName("ESPECIE")->AsString() == "P R E")
                linhas << q.FieldByName("ESPECIE")->AsString() + u'|' + q.FieldByName("DOCUMENTO")->AsString() + u'|' +
                              QString::number(q.FieldByName("VALOR")->AsFloat(), 'f', 2);
        EXPECT_EQ(linhas.size(), 2) << linhas.join(' ').toStdString();
        EXPECT_TRUE(linhas.contains("P R E|000501|100.00")) << linhas.join(' ').toStdString();
        EXPECT_TRUE(linhas.contains("DEP|9701-1|248.90")) << linhas.join(' ').toStdString();
        ASSERT_TRUE(q.Locate(QStringLiteral("MOVIMENTO_BANCARIO"), movimento.toInt()));
        EXPECT_TRUE(t.b_cancelar->Enabled()) << "DEMO may cancel settlements";
        t.SetBounds(0, 0, 1280, 720);
        Foto(t, QStringLiteral("TF_Recebimento_Titulo_Liquidados_Caixa"));
        dialogs.Answer(ui::mrYes);
        UserClick(*t.b_cancelar);
        EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Deseja Realmente Cancelar a Baixa ?")))
            << dialogs.Texts().join('\n').toStdString();
        // The list runs again at once: the cheque still there, the movement gone.
        QStringList depois;
        for (q.First(); !q.Eof(); q.Next()) depois << q.FieldByName("ESPECIE")->AsString() + u'|' + q.FieldByName("DOCUMENTO")->AsString();
        EXPECT_TRUE(depois.contains("P R E|000501")) << depois.join(' ').toStdString();
        EXPECT_FALSE(depois.contains("DEP|9701-1")) << depois.join(' ').toStdString();
    }, false);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // The movement and its receipt gone; the cheque stays: the title open again for its 248,90, with the
    // cheque's 100,00 received and no settlement date, type or user.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO = " + movimento).toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave).toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = " + chave).toInt(), 1);
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("100.00|-|-|-"));
    EXPECT_EQ(Aberto(), QStringLiteral("248.90"));

    // ---- Settled again by bank: found by its key again, the rest proposed again ---------------------------
    dialogs.ClearCalls();
    const QString outro = BaixaPorBanco(QStringLiteral("TF_Recebimento_Titulo_Banco_Caixa_Novamente"));
    ASSERT_FALSE(outro.isEmpty());
    EXPECT_NE(outro, movimento);
    EXPECT_EQ(LinhasBanco(outro),
              QStringLiteral("16610|248.90|0.00|0.00|248.90|hoje|DEMO|hoje / 16610|16610|DEP|9701-1|R|248.90|hoje|DEMO"));
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("348.90|hoje|16610|DEMO"));

    // ---- A collection instruction with its complement, from the receivables list's title detail -----------
    hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    dialogs.ClearCalls();
    const int antes = Valor("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave).toInt();
    {
        std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo(nullptr));
        lista->ShowForm();
        // Open and settled titles, field "Chave" equal to the title's key, "&Pesquisar".
        for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3})
            if (!c->Checked()) UserClick(*c);
        ASSERT_TRUE(UserSelectItem(*lista->ComboBox1, int(lista->ComboBox1->Items().indexOf(QStringLiteral("Chave")))));
        ASSERT_TRUE(UserSelectItem(*lista->ComboBox2, int(lista->ComboBox2->Items().indexOf(QStringLiteral("=")))));
        estrada::Digita(*lista->Word_Search, chave);
        UserClick(*lista->B_Pesquisa);
        ASSERT_EQ(lista->Q_Titulo_Receber.RecordCount(), 1) << dialogs.Texts().join('\n').toStdString();
        lista->SetBounds(0, 0, 1280, 720);
        Foto(*lista, QStringLiteral("TF_Titulo_Receber_Novo_Caixa"));
        bool aberto = false;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](ui::Form& f) {
            aberto = true;
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            d.PageControl1->UserSelectTab(d.tsInstrucoes);
            EXPECT_TRUE(d.B_AdicionaInstrucao->Enabled());
            dialogs.OnModal(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao"), [&](ui::Form& g) {
                auto& i = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(g);
                UserFocus(*i.DBEdit1);
                UserType(*i.DBEdit1, kInstrucao);
                UserFocus(*i.DBMemo1);
                // A free complement: the editor open, no mask.
                EXPECT_TRUE(i.DBEdit2->Enabled());
                UserFocus(*i.DBEdit2);
                UserType(*i.DBEdit2, kComplemento);
                UserFocus(*i.DBMemo1);
                UserType(*i.DBMemo1, QStringLiteral("Recebido no caixa do dia"));
                Foto(i, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Instrucao_Caixa"));
                UserClick(*i.B_Grava);
                if (d.Q_Instrucao.State() != data::dsBrowse) {
                    ADD_FAILURE() << "refused: " << dialogs.Texts().join('\n').toStdString();
                    dialogs.Answer(ui::mrNo);
                }
                return int(ui::mrCancel);
            });
            UserClick(*d.B_AdicionaInstrucao);
            d.SetBounds(0, 0, 1280, 720);
            Foto(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Caixa"));
            if (d.MainTable->State() != data::dsBrowse) d.MainTable->Cancel();
            return int(ui::mrCancel);
        });
        UserClick(*lista->B_Altera);
        EXPECT_TRUE(aberto);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave).toInt(), antes + 1);
    EXPECT_EQ(Texto("SELECT CODIGO_INSTRUCAO_COBRANCA || '|' || COMPLEMENTO || '|' || OBSERVACAO || '|' || "
                    "DECODE(TRUNC(DATA), TRUNC(SYSDATE), 'hoje', '-') || '|' || USUARIO_CRIACAO || '|' || "
                    "DECODE(TRUNC(DATA_CRIACAO), TRUNC(SYSDATE), 'hoje', '-') FROM VELDA_FIN.INSTRUCAO_TITULO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    chave + " ORDER BY SEQUENCIAL_INSTRUCAO_RECEBER DESC"),
              QStringLiteral("22803|") + kComplemento + QStringLiteral("|Recebido no caixa do dia|hoje|DEMO|hoje"));
    // The instruction changed nothing of the settled title.
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("348.90|hoje|16610|DEMO"));

    ConfereBanco();
}

// Two clerks on the day's title: clerk DEMO has the bank settlement of its 348,90 open when the other
// clerk (SUPERVISOR, in a session of its own) settles it by bank first. DEMO's "&OK" is refused, nothing
// of it is written, and the title stays settled once, by the other clerk.
TEST_F(EstradaCaixa, ATitleSettledMeanwhileByAnotherClerkIsRefusedToTheSecond) {
    FaturaLista5030();
    if (HasFatalFailure()) return;
    auto outro = conexao->openSecond(QStringLiteral("SUPERVISOR"));
    const int movimentos = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")).toInt();
    QString recusa;
    NaLiquidacao([&](TF_Recebimento_Titulo& t) {
        EXPECT_EQ(NaGrade(t), chave + QStringLiteral("|348.90|348.90|0.00|0.00"));
        dialogs.OnModal(QStringLiteral("TF_Recebimento_Titulo_Banco"), [&](ui::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            EXPECT_EQ(b.Label9->Caption(), QStringLiteral("348,90"));
            EXPECT_FALSE(conexao->inTransaction()) << "no write held while the dialog is open";
            // Meanwhile the other clerk's settlement of the whole title, on the same account.
            outro->execute(QStringLiteral(
                "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, DATA, VALOR, "
                "ORIGEM, CODIGO_EMPRESA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, USUARIO) VALUES "
                "(VELDA_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL, 16610, TRUNC(SYSDATE), 348.90, 'R', 1, 16610, 'DEP', '9701-1', "
                "'SUPERVISOR')"));
            outro->execute(QStringLiteral(
                "INSERT INTO VELDA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                "SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA, USUARIO, DATA_CRIACAO) "
                "SELECT VELDA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL, MAX(SEQUENCIAL_MOVIMENTO), %1, 16610, 348.90, 348.90, "
                "TRUNC(SYSDATE), 'SUPERVISOR', SYSDATE FROM VELDA_FIN.MOVIMENTO_BANCARIO")
                               .arg(chave));
            if (outro->inTransaction()) outro->commit();
            UserClick(*b.B_OK);
            recusa = Ultima();
            EXPECT_FALSE(conexao->inTransaction());
            Foto(b, QStringLiteral("TF_Recebimento_Titulo_Banco_Caixa_OutroUsuario"));
            UserClick(*b.B_Cancela);
            return int(ui::mrCancel);
        });
        Baixa(t, kBanco);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(recusa, QStringLiteral("O título 9701-1 foi alterado por outro usuário. Atualize a consulta."));
    // Only the other clerk's movement was written, and the title settled once, by that clerk.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.MOVIMENTO_BANCARIO")).toInt(), movimentos + 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) || '|' || TO_CHAR(SUM(VALOR_BRUTO), 'FM9990.00') || '|' || MAX(USUARIO) "
                                   "FROM VELDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = ") +
                    chave),
              QStringLiteral("1|348.90|SUPERVISOR"));
    EXPECT_EQ(ColunasBaixa(), QStringLiteral("348.90|hoje|16610|SUPERVISOR"));
    ConfereBanco();
}

}  // namespace
