// The bank register: a new bank's defaults, the homologated bank's locked identity, the barcode layouts
// (one default per bank, the copy to another bank, the field names), the ISPB code and the financial
// products.

#include <QDir>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "core/tests/SessaoTeste.h"
// clang-format on
#include "core/U_DataModule_Library.h"
#include "finance/payables/banks/U_Banco.h"
#include "finance/payables/banks/U_Banco_Detalhe.h"
#include "finance/payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/payables/banks/U_Config_Boleto.h"
#include "finance/payables/banks/U_Copia_Config_Boleto.h"
#include "finance/payables/banks/U_TipoCodBar.h"
#include "platform/ui/GridCx.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui::testing;

// Opens the bank register on a small database and plays the user in it. The forms are modal, so a
// test registers a handler or queues an answer first and then makes the click that opens the
// dialog; the handler works inside that click, and the results are checked after it returns.
class BancoTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // Bank 237 has layout 5, already its default, with field rows 101 and 102, and two
        // financial products. Bank 341 has account 10 but no layout, which makes it the target for
        // the copy test. Inserts without a column list depend on the column order of their tables.
        for (const char* s : {
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, LEIAUTE_PAGFOR) VALUES (237, 'BRADESCO', "
                 "'www.bradesco.com.br', 'CNAB 240')",
                 "INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (341, 'ITAU', 'CNAB 240')",
                 "INSERT INTO VELDA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA) VALUES (1, 341, '0500')",
                 "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
                 "SEQUENCIAL_AGENCIA) VALUES (10, 341, '1234', 1)",
                 "INSERT INTO VELDA_FIN.TIPO_CODBAR VALUES (5, 237, 'BOLETO BRADESCO', 1)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (101, 5, 237, 0, 1, 'CODIGO_BANCO', 'Banco', 1, 3)",
                 "INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (102, 5, 237, 0, 2, 'VALOR_DOCUMENTO', 'Valor', 10, 10)",
                 "INSERT INTO VELDA_FIN.PRODUTO_FINANCEIRO VALUES (1, 'CAPITAL DE GIRO')",
                 "INSERT INTO VELDA_FIN.PRODUTO_FINANCEIRO VALUES (2, 'DESCONTO DE DUPLICATAS')",
                 "INSERT INTO VELDA_FIN.BANCO_PRODUTO_FINANCEIRO VALUES (1, 1, 237)",
                 "INSERT INTO VELDA_FIN.BANCO_PRODUTO_FINANCEIRO VALUES (2, 2, 237)",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // The list form goes while the session and the handler still exist; the handler holds this
        // fixture and must be removed before the fixture ends.
        lista.reset();
        ui::Application::Instance().OnException = nullptr;
        SessaoTeste::TearDown();
    }
    // Serves for any query with a single integer result, not just counts. A NULL reads as 0, so an
    // expected value other than 0 also proves that the column was filled.
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
    TF_Banco& Mostra() {
        lista.reset(CriaForm<TF_Banco>(nullptr));
        lista->ShowForm();
        return *lista;
    }
    // The bank's record form from the list ("Novo" when banco is 0); the handler closes it or it is left.
    void Detalhe(int banco, const std::function<void(TF_Banco_Detalhe&)>& dentro) {
        // The handler has to be in place before the button is clicked, because the click does not
        // return until the record form has closed. Whatever the callback stores in the caller's
        // variables can therefore be checked as soon as Detalhe returns.
        TF_Banco& f = Mostra();
        dialogs.OnModal(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& d) {
            auto& b = static_cast<TF_Banco_Detalhe&>(d);
            dentro(b);
            // A callback that saved has normally closed the form already. If it is still showing,
            // the edit is cancelled before the exit button is clicked, so that a test may simply
            // stop wherever it has seen enough.
            if (b.Visible()) {
                b.Cancela();
                UserClick(*b.B_Sair);
            }
            return int(ui::mrNone);
        });
        if (banco == 0) {
            UserClick(*f.B_Novo);
        } else {
            // A failed ASSERT leaves only this method, and the calling test runs on with its
            // variables untouched. Their starting values should therefore not be the expected
            // ones.
            ASSERT_TRUE(f.Q_Banco.Locate(QStringLiteral("CODIGO_BANCO"), banco));
            UserClick(*f.B_Altera);
        }
    }
    // Writes the picture to the output directory and checks the form's layout. The picture is not
    // compared with another one; only a failure to render it, or a layout problem, fails the test.
    void Imagem(ui::Form& f, const QString& nome) {
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(nome + QStringLiteral(".png"))));
        ExpectCleanLayout(f);
    }
    // Caption and text joined by a bar, so one comparison covers both; empty when no message has
    // been shown. Call dialogs.ClearCalls() before the step under test, or an older message may be
    // returned.
    QString Ultima() {
        const ui::DialogCall* m = dialogs.LastMessage();
        return m ? m->caption + QLatin1Char('|') + m->text : QString();
    }
    std::unique_ptr<TF_Banco> lista;
    QStringList erros;
};

}  // namespace

// An empty, zero or negative number is stored as 1, while a positive one is kept: -3 becomes 1 and
// 25 stays 25.
TEST_F(BancoTeste, ANewBankStoresAtLeastOneAsItsInitialRemittanceNumber) {
    struct Caso {
        int banco;
        const char* numero;
        int gravado;
    };
    // Each case uses its own bank number, since the banks saved by earlier passes stay in the
    // database during the loop.
    for (const Caso& c : {Caso{901, "", 1}, Caso{902, "0", 1}, Caso{903, "-3", 1}, Caso{904, "25", 25}}) {
        SCOPED_TRACE(c.banco);
        QString leiaute, vencimento;
        Detalhe(0, [&](TF_Banco_Detalhe& b) {
            // The two defaults are read before anything is typed, so they are the values the form
            // itself gave to the new record.
            leiaute = b.MainTable->FieldByName(QStringLiteral("LEIAUTE_PAGFOR"))->AsString();
            vencimento = b.MainTable->FieldByName(QStringLiteral("DESCRICAO_VENCIMENTO"))->AsString();
            UserFocus(*b.DBEdit1);
            UserType(*b.DBEdit1, QString::number(c.banco));
            UserFocus(*b.DBEdit2);
            UserType(*b.DBEdit2, QStringLiteral("BANCO NOVO"));
            // The value is set on the field, not typed into a control. An empty text becomes a
            // null QVariant, which keeps the case "nothing entered" apart from the case 0.
            b.MainTable->FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"))
                ->SetValue(QString::fromLatin1(c.numero).isEmpty() ? QVariant() : QVariant(QString::fromLatin1(c.numero).toInt()));
            if (c.banco == 901) Imagem(b, QStringLiteral("TF_Banco_Detalhe_novo"));
            UserClick(*b.B_Grava);
        });
        EXPECT_EQ(leiaute, QStringLiteral("CNAB 240"));
        EXPECT_EQ(vencimento, QStringLiteral("BOM PARA "));
        EXPECT_EQ(Contagem(QStringLiteral("SELECT NUMERO_INICIAL_REMESSA_PAGFOR FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = %1")
                               .arg(c.banco)),
                  c.gravado);
        // Destroying the list here means that the next pass does not build its form beside the old
        // one.
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(BancoTeste, AHomologatedBankKeepsItsNumberNameAndCorrespondentFlag) {
    // Account 10 belongs to bank 341, so this row ties that bank to a homologation. HOMOLOGADO is
    // 0 and the lock is still expected: the row alone is enough.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
                       "VALUES (1, 10, 0)"));
    conexao->commit();
    for (const auto& [banco, travado] : {std::pair{341, true}, std::pair{237, false}}) {
        SCOPED_TRACE(banco);
        // Each variable starts with the opposite of its expected value, so the test fails if the
        // record form never opens. The flag runs the other way round from the two edits: for a
        // locked bank ReadOnly is true, but Enabled is false.
        bool numero = !travado, nome = !travado, correspondente = travado;
        Detalhe(banco, [&](TF_Banco_Detalhe& b) {
            numero = b.DBEdit1->ReadOnly();
            nome = b.DBEdit2->ReadOnly();
            correspondente = b.DBCheckBox1->Enabled();
            if (travado) Imagem(b, QStringLiteral("TF_Banco_Detalhe_homologado"));
        });
        EXPECT_EQ(numero, travado);
        EXPECT_EQ(nome, travado);
        EXPECT_EQ(correspondente, !travado);
        lista.reset();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(BancoTeste, ABankHasOneDefaultLayoutAndAFieldNamesAModalityColumn) {
    QString padrao, campo;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsTipoCodBar);
        Imagem(b, QStringLiteral("TF_Banco_Detalhe_tipos"));
        // Registered here but run only by the click on bt_AdicionaTpCodBar below; the field form's
        // handler is nested in it because that form opens from the layout form.
        dialogs.OnModal(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& d) {
            auto& t = static_cast<TF_TipoCodBar&>(d);
            UserFocus(*t.DBEdit1);
            UserType(*t.DBEdit1, QStringLiteral("CONVENIO"));
            // Layout 5 is already the default of bank 237, so ticking the box on a second layout
            // must make the save fail. The later click on the same box unticks it, and without
            // that the layout could not be stored for its field row.
            UserClick(*t.Chk_Padrao);
            dialogs.ClearCalls();
            UserClick(*t.B_Grava);
            padrao = Ultima();
            UserClick(*t.Chk_Padrao);
            // A field: the layout is stored first, then the field form opens on it.
            dialogs.OnModal(QStringLiteral("TF_Config_Boleto"), [&](ui::Form& c) {
                auto& f = static_cast<TF_Config_Boleto&>(c);
                // The new layout has no field rows yet, so its first one starts with order 1 and
                // kind 0.
                EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("ORDEM"))->AsInteger(), 1);
                EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("TIPO"))->AsInteger(), 0);
                UserFocus(*f.DBEdit2);
                UserType(*f.DBEdit2, QStringLiteral("NAO_EXISTE"));
                // Cleared so that the message read after the save can only come from the refused
                // field name.
                dialogs.ClearCalls();
                UserClick(*f.B_Grava);
                campo = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
                // The name is put straight into the field and no focus moves, so the exit handler
                // is called by hand. It is expected to carry the name over to DESCRICAO.
                f.MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(QStringLiteral("NOSSO_NUMERO"));
                f.DBEdit2Exit();
                EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("NOSSO_NUMERO"));
                UserClick(*f.B_Grava);
                return int(ui::mrNone);
            });
            // Operation 0 adds a field. The call returns once the nested handler has saved it, and
            // the layout form is still open for its own save.
            t.ChamaCadastroConfigBoleto(0);
            Imagem(t, QStringLiteral("TF_TipoCodBar"));
            UserClick(*t.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*b.bt_AdicionaTpCodBar);
    });
    EXPECT_EQ(padrao, QStringLiteral(".:: Informação ::.|Operação não permitida! Já existe um Tipo de Codigo de Barras "
                                     "Padrão para este Banco."));
    EXPECT_EQ(campo, QStringLiteral("Nome de Campo Inválido!"));
    // Still one: the refused save left no second default behind.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237 AND "
                                      "CODIGO_BARRA_PADRAO = 1")),
              1);
    // The join goes through the description of the new layout, which proves that the field row
    // received that layout's key and not the key of layout 5.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONFIG_BOLETO C JOIN VELDA_FIN.TIPO_CODBAR T ON "
                                      "T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR WHERE T.DESCRICAO = 'CONVENIO' AND "
                                      "C.NOME_CAMPO = 'NOSSO_NUMERO'")),
              1);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONFIG_BOLETO WHERE NOME_CAMPO = 'NAO_EXISTE'")), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(BancoTeste, ALayoutIsCopiedToAnExistingBankOnly) {
    struct Caso {
        const char* destino;
        QString mensagem;
        int layouts341;
    };
    // The order matters because both passes share one database: layouts341 is the total after each
    // pass, 0 after the refused copy to 999 and 1 after the copy to 341. An empty message means
    // that no dialog appeared.
    for (const Caso& c : {Caso{"999", QStringLiteral("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!"), 0},
                          Caso{"341", QString(), 1}}) {
        SCOPED_TRACE(c.destino);
        QString mensagem;
        Detalhe(237, [&](TF_Banco_Detalhe& b) {
            UserSelectTab(*b.PageControl1, *b.tsTipoCodBar);
            dialogs.OnModal(QStringLiteral("TF_Copia_Config_Boleto"), [&](ui::Form& d) {
                auto& cp = static_cast<TF_Copia_Config_Boleto&>(d);
                EXPECT_EQ(cp.lblBancoOrigem->Caption(), QStringLiteral("237 - BRADESCO"));
                EXPECT_EQ(cp.lblTipoOrigem->Caption(), QStringLiteral("5 - BOLETO BRADESCO"));
                UserFocus(*cp.edtBanco);
                // The leading x must be dropped by the edit, so "x999" leaves "999". The check
                // shows that the filter works and that the copy starts from the intended number.
                UserType(*cp.edtBanco, QStringLiteral("x") + QLatin1String(c.destino));
                EXPECT_EQ(cp.edtBanco->Text(), QLatin1String(c.destino)) << "digits only";
                dialogs.ClearCalls();
                UserClick(*cp.B_OK);
                // All texts are joined, not just the last one, so an unexpected extra message also
                // fails the comparison.
                mensagem = dialogs.Texts().join(QLatin1Char('|'));
                return int(ui::mrNone);
            });
            UserClick(*b.b_copiaTpCodBar);
        });
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341")), c.layouts341);
        lista.reset();
    }
    // The source layout is its bank's default, but the copy must not be. It also needs a key of
    // its own, hence the test against 5.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND "
                                      "DESCRICAO = 'BOLETO BRADESCO' AND CODIGO_BARRA_PADRAO = 0 AND ID_TIPO_CODBAR <> 5")),
              1);
    // Both field rows must arrive with new keys and the target's bank number, while name, position
    // and size stay as in rows 101 and 102. A row that differs in one of these is not counted, and
    // the result falls below 2.
    EXPECT_EQ(Contagem(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.CONFIG_BOLETO C JOIN VELDA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = "
                  "C.ID_TIPO_CODBAR WHERE T.CODIGO_BANCO = 341 AND C.CODIGO_BANCO = 341 AND C.SEQUENCIAL_CONFIG_BOLETO "
                  "NOT IN (101, 102) AND ((C.NOME_CAMPO = 'CODIGO_BANCO' AND C.POSICAO = 1 AND C.TAMANHO = 3) OR "
                  "(C.NOME_CAMPO = 'VALOR_DOCUMENTO' AND C.POSICAO = 10 AND C.TAMANHO = 10))")),
              2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(BancoTeste, TheIspbTakesEightDigitsAndAProductRemovalIsStoredAtOnce) {
    QString ispb;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsPagamentoEletronico);
        UserFocus(*b.edtCodigoISPB);
        // The letter and the hyphen are dropped, leaving the ten digits 6074619123, and the edit
        // keeps the first eight: 60746191.
        UserType(*b.edtCodigoISPB, QStringLiteral("60a7461-9123"));
        ispb = b.edtCodigoISPB->Text();
        UserSelectTab(*b.PageControl1, *b.tsProdutos);
        ASSERT_TRUE(b.Q_ProdutoFinanceiro.Locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 2));
        // The answer is queued before the click because the question is asked during it.
        dialogs.Answer(ui::mrYes);
        UserClick(*b.SpeedButton4);
        Imagem(b, QStringLiteral("TF_Banco_Detalhe_produtos"));
        // Leaving without saving the bank keeps the removal.
    });
    EXPECT_EQ(ispb, QStringLiteral("60746191"));
    // Detalhe has cancelled the bank's edit by now, so the count of 1 shows that the removal did
    // not wait for the bank to be saved. The next check confirms that product 2 is the one that
    // went.
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 237")), 1);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_PRODUTO_FINANCEIRO = 2")), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The cheque parts open their position dialogs on the bank row: what is typed is the bank's once saved.
TEST_F(BancoTeste, TheChequePartsSetTheirLineAndColumn) {
    struct Caso {
        const char* botao;
        const char* classe;
        const char* titulo;
        const char* linha;
        const char* coluna;
    };
    // Each row names a button of the cheque page, the class and caption of the dialog it opens,
    // and the two bank columns that dialog fills.
    const Caso casos[] = {
        {"b_valor", "TF_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"},
        {"b_extenso1", "TF_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1"},
        {"b_extenso2", "TF_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2"},
        {"b_nominal", "TF_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL"},
        {"b_cidade", "TF_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"},
        {"btVencimento", "TF_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"},
        {"b_ano", "TF_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
    };
    QStringList titulos;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsCheque);
        Imagem(b, QStringLiteral("TF_Banco_Detalhe_cheque"));
        int n = 0;
        for (const Caso& c : casos) {
            ++n;
            // The number is captured by value, so each handler keeps the one of its own pass, even
            // though n goes on counting.
            dialogs.OnModal(QLatin1String(c.classe), [&, n](ui::Form& d) {
                titulos << d.Caption();
                // The seven dialogs use the same control names, so finding the controls by name
                // lets one handler serve them all without their headers.
                auto* linha = d.findChild<ui::DBEdit*>(QStringLiteral("SpinEdit1"));
                auto* coluna = d.findChild<ui::DBEdit*>(QStringLiteral("SpinEdit2"));
                UserFocus(*linha);
                // Line n and column n * 10 differ within a dialog and from one dialog to the next:
                // the third gets 3 and 30. Swapped columns, or a dialog writing to another's
                // columns, would show up.
                UserType(*linha, QString::number(n));
                UserFocus(*coluna);
                UserType(*coluna, QString::number(n * 10));
                if (n == 7) Imagem(d, QStringLiteral("TF_Detalhe_Banco_Cheque_Ano"));
                UserClick(*d.findChild<ui::SpeedButton*>(QStringLiteral("B_Sair")));
                return int(ui::mrNone);
            });
            UserClick(*b.findChild<ui::SpeedButton*>(QLatin1String(c.botao)));
        }
        // Closing a dialog leaves its values on the bank row being edited; this one save stores
        // all seven pairs.
        UserClick(*b.B_Grava);
    });
    QStringList esperados;
    for (const Caso& c : casos) esperados << QString::fromUtf8(c.titulo);
    EXPECT_EQ(titulos, esperados);
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        EXPECT_EQ(Contagem(QStringLiteral("SELECT %1 * 1000 + %2 FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 237")
                               .arg(QLatin1String(c.linha), QLatin1String(c.coluna))),
                  n * 1000 + n * 10)
            << c.linha;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(BancoTeste, TheListShowsTheBanksByNumber) {
    TF_Banco& f = Mostra();
    QStringList bancos;
    // The rows are taken in the order of the form's own query and are not sorted here, so the
    // comparison checks the order as well as the content.
    for (f.Q_Banco.First(); !f.Q_Banco.Eof(); f.Q_Banco.Next())
        bancos << f.Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString() + QLatin1Char(' ') +
                      f.Q_Banco.FieldByName(QStringLiteral("NOME"))->AsString();
    EXPECT_EQ(bancos, (QStringList{QStringLiteral("237 BRADESCO"), QStringLiteral("341 ITAU")}));
    Imagem(f, QStringLiteral("TF_Banco"));
}

// Deleting a layout with field rows: the rows go at the first Yes, and stay gone when the final
// question is answered No.
TEST_F(BancoTeste, DeletingALayoutAsksForItsFieldRowsFirst) {
    QStringList perguntas;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsTipoCodBar);
        dialogs.ClearCalls();
        // The first click is answered No at the question about the field rows, and nothing more is
        // asked. For the second click two answers are queued, used in the order asked: Yes for the
        // field rows, then No for the layout itself.
        dialogs.Answer(ui::mrNo);
        UserClick(*b.bt_ExcluirTpCodBar);
        dialogs.Answer(ui::mrYes);
        dialogs.Answer(ui::mrNo);
        UserClick(*b.bt_ExcluirTpCodBar);
        for (const ui::DialogCall& c : dialogs.Calls()) perguntas << c.caption + QLatin1Char('|') + c.text;
    });
    // The first entry belongs to the first click, the other two to the second. A final question
    // after the first No would make a fourth entry.
    EXPECT_EQ(perguntas, (QStringList{
                             QStringLiteral(".:: Confirmação ::.|Existem registros de campos para esse tipo de CodBar.\r"
                                            "Deseja excluir eles para poder continuar?"),
                             QStringLiteral(".:: Confirmação ::.|Existem registros de campos para esse tipo de CodBar.\r"
                                            "Deseja excluir eles para poder continuar?"),
                             QStringLiteral("Confirmação|Deseja excluir registro?")}));
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 5")), 0);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 5")), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// A statement text needs its description, and each history must be of its own kind.
TEST_F(BancoTeste, AStatementTextNeedsItsTextAndHistoriesOfTheirKind) {
    // History 11 belongs to a movement of type C (credit) and 12 to one of type D (debit), so each
    // is right for one of the form's two history fields and wrong for the other.
    for (const char* s : {"INSERT INTO VELDA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', 'DEPOSITO', 'C')",
                          "INSERT INTO VELDA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('CHQ', 'CHEQUE', 'D')",
                          "INSERT INTO VELDA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
                          "VALUES (11, 'DEPOSITO EM CONTA', 'DEP')",
                          "INSERT INTO VELDA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) "
                          "VALUES (12, 'CHEQUE COMPENSADO', 'CHQ')"})
        Sql(QString::fromUtf8(s));
    conexao->commit();
    QStringList mensagens;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsExtrato);
        dialogs.OnModal(QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"), [&](ui::Form& d) {
            auto& x = static_cast<TF_Banco_Detalhe_Extrato_Bancario&>(d);
            auto ultima = [this] { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); };
            dialogs.ClearCalls();
            // Saved with the description still empty, so the first message collected is the one
            // that asks for it.
            UserClick(*x.B_Grava);
            mensagens << ultima();
            UserFocus(*x.DBEdit1);
            UserType(*x.DBEdit1, QStringLiteral("deposito"));
            // Three codes for the credit field: 99 does not exist, 12 is a debit history and 11 is
            // accepted. The check runs when the focus leaves the field, which is why each pass
            // enters DBEdit2 and then moves to DBEdit3. The accepted code adds an empty string to
            // the list.
            for (const char* codigo : {"99", "12", "11"}) {
                dialogs.ClearCalls();
                UserFocus(*x.DBEdit2);
                x.DBEdit2->SetText(QLatin1String(codigo));
                UserFocus(*x.DBEdit3);
                mensagens << ultima();
            }
            UserFocus(*x.DBEdit3);
            // The debit field is tested the other way round: the credit history 11 is refused on
            // leaving it, then 12 is accepted and the record can be saved.
            x.DBEdit3->SetText(QStringLiteral("11"));
            dialogs.ClearCalls();
            UserFocus(*x.DBEdit1);
            mensagens << ultima();
            x.DBEdit3->SetText(QStringLiteral("12"));
            UserFocus(*x.DBEdit1);
            Imagem(x, QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"));
            UserClick(*x.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*b.b_adiciona);
    });
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("Campo descrição precisa ser preenchido."),
                                      QStringLiteral("Histórico Bancário Inexistente."),
                                      QStringLiteral("Histórico Bancário não é do tipo 'Crédito'."), QString(),
                                      QStringLiteral("Histórico Bancário não é do tipo 'Débito'.")}));
    // The columns are joined to be checked at once. The description was typed in lower case and is
    // stored in capitals; 11 and 12 are the accepted histories. The last two values, 1 and 0, were
    // not entered by the test and come with a new record.
    EXPECT_EQ(Valor(QStringLiteral("SELECT HISTORICO_CORRESPONDENTE || '/' || CODIGO_HISTORICO_BANCARIO || '/' || "
                                   "CODIGO_HISTORICO_BANCARIO_DEB || '/' || ATUALIZA_EXTRATO || '/' || "
                                   "FORMA_BUSCA_HIST_BANCARIO FROM VELDA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 237"))
                  .toString(),
              QStringLiteral("DEPOSITO/11/12/1/0"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The pop-up items of the layouts and the statement texts do what their buttons do.
TEST_F(BancoTeste, ThePopupItemsOfTheLayoutsAndStatementTextsClickTheirButtons) {
    QStringList ofertados, abertos;
    QString copia;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsTipoCodBar);
        dialogs.OnModal(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& d) {
            abertos << QStringLiteral("TF_TipoCodBar");
            // The cast to the base class is enough, since only the cancel method and the exit
            // button are needed. The edit is cancelled first so that the form can be left without
            // saving.
            static_cast<TF_DetailGrid2&>(d).Cancela();
            UserClick(*static_cast<TF_DetailGrid2&>(d).B_Sair);
            return int(ui::mrNone);
        });
        // The item is chosen in advance because the right click opens the menu and acts on the
        // choice before it returns.
        dialogs.ChoosePopupItem(QStringLiteral("Modifica"));
        UserRightClick(*b.DBGrid1);
        // Among the recorded calls only a menu carries items. The loop runs before the next right
        // click, so the items kept are those of the layout grid's first menu.
        for (const ui::DialogCall& c : dialogs.Calls())
            if (!c.items.isEmpty()) ofertados = c.items;
        dialogs.OnModal(QStringLiteral("TF_Copia_Config_Boleto"), [&](ui::Form& d) {
            copia = d.Caption();
            UserClick(*static_cast<TF_Copia_Config_Boleto&>(d).B_Cancela);
            return int(ui::mrNone);
        });
        dialogs.ChoosePopupItem(QStringLiteral("Cópia"));
        UserRightClick(*b.DBGrid1);
        UserSelectTab(*b.PageControl1, *b.tsExtrato);
        dialogs.OnModal(QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"), [&](ui::Form& d) {
            abertos << QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario");
            static_cast<TF_DetailGrid2&>(d).Cancela();
            UserClick(*static_cast<TF_DetailGrid2&>(d).B_Sair);
            return int(ui::mrNone);
        });
        dialogs.ChoosePopupItem(QStringLiteral("Adiciona"));
        UserRightClick(*b.DBGrid3);
    });
    EXPECT_EQ(ofertados, (QStringList{QStringLiteral("Adiciona"), QStringLiteral("Modifica"), QStringLiteral("Exclui"),
                                      QStringLiteral("Cópia")}));
    // The handlers add their names as they run, so this shows that each dialog opened once and in
    // the order of the choices. The copy dialog is checked by its caption instead.
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TF_TipoCodBar"), QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario")}));
    EXPECT_EQ(copia, QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

// The layout dialog groups its field rows by kind and shows every group open.
TEST_F(BancoTeste, TheLayoutsFieldRowsAreGroupedByKind) {
    // Rows 101 and 102 are of kind 0; this one has kind 1, and without it the grid would have a
    // single group. It repeats the field name CODIGO_BANCO, so only its place under a heading
    // tells the two apart.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONFIG_BOLETO VALUES (103, 5, 237, 1, 1, 'CODIGO_BANCO', 'Banco', 1, 3)"));
    conexao->commit();
    QStringList linhas;
    Detalhe(237, [&](TF_Banco_Detalhe& b) {
        UserSelectTab(*b.PageControl1, *b.tsTipoCodBar);
        dialogs.OnModal(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& d) {
            auto& t = static_cast<TF_TipoCodBar&>(d);
            ui::GridTableView& v = *t.cxGridDBTableView1;
            // Columns are looked up by field name, so the test does not depend on their order in
            // the grid.
            const int campo = v.GetColumnByFieldName(QStringLiteral("NOME_CAMPO"))->Index();
            const int tipo = v.GetColumnByFieldName(QStringLiteral("DESCRICAO_TIPO"))->Index();
            // Group headings count as records too, so two kinds with three field rows give five
            // records. A heading has no field name to show; its text is read from the kind column
            // and marked with "> ".
            for (int i = 0; i < v.ViewData.RecordCount(); ++i) {
                const ui::GridViewRecord r = v.ViewData.Records(i);
                linhas << (r.IsGroup() ? QStringLiteral("> ") + r.DisplayTexts(tipo) : r.DisplayTexts(campo));
            }
            Imagem(t, QStringLiteral("TF_TipoCodBar_grupos"));
            // The dialog was opened to modify layout 5 and was only read, so the edit is cancelled
            // before leaving.
            t.Cancela();
            UserClick(*t.B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*b.bt_ModificaTpCodBar);
    });
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("> Tipo : Código Barra"), QStringLiteral("CODIGO_BANCO"),
                                   QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("> Tipo : Linha Digitável"),
                                   QStringLiteral("CODIGO_BANCO")}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}
