// The rules on the payables list's dataset: the defaults of a new title (also for a goods return and for
// an invoice open in the incoming register), the checks before a post, the refusals of a delete, the
// issue-date window, and the audit row of a change or deletion.

#include <QDir>

#include "finance/payables/tests/TituloPagarTeste.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Fixture for the rules that run on the dataset itself. A test opens the list either visibly
// through Mostra or hidden through Oculta; both leave the form in lista, which the helpers read,
// so Texto follows whichever was opened last.
class RegrasTituloPagar : public TituloPagarTeste {
  protected:
    // The list used hidden, as its callers use it, open on every title.
    data::Query& Oculta() {
        // A new form replaces the previous one, so forms and datasets taken from lista earlier
        // must not be used after this call.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        // Zero in both parameters means no restriction, neither by company nor by title.
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(0);
        q.Open();
        return q;
    }
    // Reads the current row, including one that is being inserted and not yet posted.
    QString Texto(const char* campo) {
        return lista->Q_TituloPagar.FieldByName(QLatin1String(campo))->AsString();
    }
    int Contagem(const QString& sql) { return Valor(sql).toInt(); }
};

TEST_F(RegrasTituloPagar, ANewTitleTakesItsDefaults) {
    // The session company 1 names company 2 as its local company, so the local company expected
    // below cannot be confused with the title's own.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 2)"));
    conexao->commit();
    struct Caso {
        const char* nome;
        int combo;
        int empresa;
    };
    // Combo value 0 stands for all companies and falls back to the session's company 1; a chosen
    // company 2 is taken over.
    for (const Caso& c : {Caso{"<Todas>", 0, 1}, Caso{"FILIAL chosen", 2, 2}}) {
        SCOPED_TRACE(c.nome);
        TF_Titulo_Pagar& f = Mostra();
        // Set before Insert, because the defaults are filled in at that moment from the combo's
        // value.
        f.Combo_Empresa->SetKeyValue(c.combo);
        data::Query& q = f.Q_TituloPagar;
        q.Insert();
        // The first pass draws key 1 and cancels; the number is not given back, so the second pass
        // gets 2.
        EXPECT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsInteger(),
                  c.combo == 0 ? 1 : 2);
        EXPECT_EQ(Texto("CODIGO_EMPRESA"), QString::number(c.empresa));
        EXPECT_EQ(Texto("RAZAO_SOCIAL_EMPRESA"),
                  c.empresa == 1 ? QStringLiteral("MATRIZ") : QStringLiteral("FILIAL"));
        EXPECT_EQ(Texto("CODIGO_EMPRESA_LOCAL"), QStringLiteral("2"))
            << "from the session company's parameters";
        EXPECT_EQ(Texto("ORIGEM"), QStringLiteral("D"));
        EXPECT_EQ(Texto("MODALIDADE_PAGAMENTO"), QStringLiteral("00"));
        EXPECT_EQ(Texto("TIPO_DESCONTO"), QStringLiteral("P"));
        EXPECT_EQ(Texto("DESC_TIPO_DESCONTO"), QStringLiteral("%"));
        EXPECT_EQ(Texto("CODIGO_ESPECIE"), QStringLiteral("DUP")) << "DUP before TIT";
        EXPECT_EQ(Texto("USUARIO_CRIACAO"), QStringLiteral("DEMO"));
        EXPECT_EQ(Texto("CODIGO_INDICE"), QStringLiteral("1"));
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ABATIMENTO"))->AsFloat(), 0);
        // The issue date is the current day at midnight, without a time of day.
        EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(),
                  QDateTime(QDate(2024, 3, 11), QTime()));
        q.Cancel();
    }
    // Only TIT allowed: TIT; none allowed: no species.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 3"));
    conexao->commit();
    // Opened hidden, the list fills the same defaults without anyone having touched its combo.
    data::Query& q = Oculta();
    q.Insert();
    EXPECT_EQ(Texto("CODIGO_ESPECIE"), QStringLiteral("TIT"));
    q.Cancel();
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.ESPECIE_TITULO_USUARIO"));
    conexao->commit();
    // The same dataset is used after the second deletion, so the permitted species are looked up
    // at each insert and not kept from the opening.
    q.Insert();
    EXPECT_EQ(Texto("CODIGO_ESPECIE"), QString());
    // With no species permitted the key is 0 rather than empty, while the code stays blank.
    EXPECT_EQ(Texto("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("0"));
    q.Cancel();
}

TEST_F(RegrasTituloPagar, ATitleCreatedWhileTheRegisterHoldsAnInvoiceBelongsToIt) {
    // Invoice 900 differs from the usual defaults wherever possible: company 2 instead of 1, and a
    // category whose species is 2, TIT, where a stand-alone title would get DUP.
    for (const char* s : {
             // The register lists notes of companies with a country.
             "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'BRASIL')",
             "UPDATE VELDA_FIS.EMPRESA SET ID_PAIS = 1",
             "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
             "SEQUENCIAL_ESPECIE_TITULO) "
             "VALUES (7, 'COMPRA', 2)",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, NOTA_ENTRADA, "
             "VALOR_TOTAL, DATA_ENTRADA, SEQUENCIAL_CATEGORIA_NOTA_ENT, SITUACAO, ORIGEM, CODIGO_INDICE) "
             "VALUES (900, 2, 41, 4471, 1234.5, DATE '2024-03-01', 7, 'A', 'M', "
             "(SELECT MIN(CODIGO_INDICE) FROM VELDA_FIN.INDICE))",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    std::unique_ptr<TF_Nota_Entrada_Novo> registro(CriaForm<TF_Nota_Entrada_Novo>(nullptr));
    // The new title finds the register through this global, which only borrows the form; registro
    // owns it.
    F_Nota_Entrada_Novo = registro.get();
    data::Query& n = registro->Q_Nota_Entrada;
    // The parameters narrow the register to this one invoice, so the current row is the one
    // expected.
    n.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(2);
    n.ParamByName(QStringLiteral("chave"))->SetAsInteger(900);
    n.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsInteger(1);
    n.ParamByName(QStringLiteral("aberta"))->SetAsString(QStringLiteral("S"));
    n.Open();
    // Without a loaded invoice the insert below would give a stand-alone expense, and the failures
    // would point at the wrong place.
    ASSERT_EQ(n.RecordCount(), 1);
    F_Nota_Entrada_Detalhe_Novo->MainTable = &n;
    // The list is created after the register is open, as when a title is entered from an invoice.
    data::Query& q = Oculta();
    q.Insert();
    EXPECT_EQ(Texto("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("900"));
    // The company follows the invoice, not the session, which works in company 1.
    EXPECT_EQ(Texto("CODIGO_EMPRESA"), QStringLiteral("2"));
    EXPECT_EQ(Texto("CODIGO_FORNECEDOR"), QStringLiteral("41"));
    EXPECT_EQ(Texto("ORIGEM"), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 1234.5);
    EXPECT_EQ(Texto("NUMERO_TITULO"), QStringLiteral("4471"));
    EXPECT_EQ(Texto("CODIGO_ESPECIE"), QStringLiteral("TIT")) << "the category's species";
    EXPECT_EQ(Texto("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("BETA TRANSPORTES"));
    // The issue date is not copied: the invoice entered on 1 March, the title is issued on the
    // current day, 11 March.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(),
              QDateTime(QDate(2024, 3, 11), QTime()));
    q.Cancel();
    // The register closed: a stand-alone expense again.
    n.Close();
    // The register form still exists here with its dataset closed, so it is the open dataset that
    // ties a title to an invoice, not the form's existence.
    q.Insert();
    EXPECT_EQ(Texto("ORIGEM"), QStringLiteral("D"));
    q.Cancel();
    // The list goes first, while the register it consults still exists; the global is cleared last
    // so that no later test finds a pointer to a destroyed form.
    lista.reset();
    registro.reset();
    F_Nota_Entrada_Novo = nullptr;
}

TEST_F(RegrasTituloPagar, AReturnsPayableTitleTakesTheReturnsValuesAndIsSavedOnlyWhenSaved) {
    // Both ways out of the editor: saving must leave one row, and closing with the answer No must
    // leave none.
    for (const bool grava : {true, false}) {
        SCOPED_TRACE(grava ? "saved" : "closed");
        data::Query& q = Oculta();
        // The caller hands over the return through these fields, and they must be set before the
        // insert, which takes its defaults from them.
        lista->utiliza_devolucao = 1;
        lista->v_EmpresaDevolucao = 2;
        lista->v_ClienteDevolucao = 40;
        lista->v_ValorDevolucao = 14.5;
        // 1 opens the editor for changes; 0 would open it read-only.
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        QString razao, valor;
        bool editavel = false;
        // Registered before the editor is opened, because the call that opens it is modal and the
        // handler runs inside it. What the handler sees is copied out, to be checked after the
        // editor has closed.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            razao = d.DBT_Razao_Social->Caption();
            valor = d.DBE_Valor->Text();
            editavel = d.DBE_Valor->Enabled();
            UserType(*d.DBE_Numero_Titulo, QStringLiteral("DEV-500"));
            // The answer is queued before the click, since the question comes up during it.
            if (!grava) dialogs.Answer(ui::mrNo);
            UserClick(grava ? *d.B_Grava : *d.B_Sair);
            return int(ui::mrNone);
        });
        // The insert, the editing and the save or refusal all happen within this call.
        F_Titulo_Pagar_Detalhe->NovoRegistro(&q);
        // Client 40 of the return becomes the title's supplier, and its name is looked up with it.
        EXPECT_EQ(razao, QStringLiteral("ACME FERRAGENS LTDA"));
        EXPECT_EQ(valor, QStringLiteral("14,50"));
        EXPECT_TRUE(editavel);
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), grava ? 1 : 0);
        if (grava) {
            // One string covers the whole row. The value reads 14,5 here because the database
            // converts the number without trailing zeros, while the editor showed 14,50. The
            // origin is D, as for a stand-alone expense, and the issue date has no time.
            EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPRESA || '/' || CODIGO_FORNECEDOR || '/' || "
                                           "VALOR || '/' || ORIGEM || "
                                           "'/' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI') || '/' || "
                                           "MODALIDADE_PAGAMENTO || '/' || "
                                           "NUMERO_TITULO_BANCO || '/' || MULTA FROM VELDA_FIN.TITULO_PAGAR"))
                          .toString(),
                      QStringLiteral("2/40/14,5/D/11/03/2024 00:00/00/./0"));
        }
        // Saving asks nothing; closing with changes asks once.
        EXPECT_EQ(dialogs.Texts(),
                  grava ? QStringList() : QStringList({"Dados alterados. Deseja gravar o registro?"}));
        // The count in the next pass has no condition, so the saved row has to go first.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR"));
        conexao->commit();
    }
}

TEST_F(RegrasTituloPagar, RefusedPostsShowTheirMessageAndWriteNothing) {
    // Allows stand-alone expenses to be issued up to three days back, for the second half of the
    // test.
    Sql(
        QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
                       "('p$dias_emissao_titulo_avulso', 3)"));
    conexao->commit();
    // Each case starts from a row that could be posted, and preenche spoils one thing, so the
    // message can be traced to that.
    struct Caso {
        const char* nome;
        std::function<void(data::Query&)> preenche;
        QString texto;
        ui::TMsgDlgType tipo;
    };
    auto campo = [](data::Query& q, const char* c) { return q.FieldByName(QLatin1String(c)); };
    const Caso casos[] = {
        {"discount without its date", [&](data::Query& q) { campo(q, "DESCONTO")->SetAsFloat(5); },
         QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                        "Desconto. Por favor, "
                        "verifique!"),
         ui::mtError},
        {"species not allowed",
         [&](data::Query& q) { campo(q, "CODIGO_ESPECIE")->SetAsString(QStringLiteral("NP")); },
         QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
         ui::mtError},
        {"inactive supplier",
         [&](data::Query& q) {
             // The supplier's name is filled in along with its code, because an empty name
             // triggers a different refusal, the one of the next case.
             campo(q, "CODIGO_FORNECEDOR")->SetAsInteger(42);
             campo(q, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("GAMA INATIVA"));
         },
         QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::mtError},
        {"no supplier", [&](data::Query& q) { campo(q, "RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
         QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError},
        {"company not allowed", [&](data::Query& q) { campo(q, "CODIGO_EMPRESA")->SetAsInteger(3); },
         QStringLiteral("Empresa não permitida para este usuário! "), ui::mtError},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new list for each case, so no state of a refused row reaches the next one.
        data::Query& q = Oculta();
        q.Insert();
        campo(q, "CODIGO_FORNECEDOR")->SetAsInteger(40);
        campo(q, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("ACME FERRAGENS LTDA"));
        campo(q, "DATA_VENCIMENTO")->SetAsDateTime(QDateTime(QDate(2024, 3, 30), QTime()));
        // Runs after the valid values are set, so that it can overwrite them.
        c.preenche(q);
        // Forgets earlier dialogs, so the single call counted below belongs to this post.
        dialogs.ClearCalls();
        // The rule shows its own message and then aborts; an EAbort ends the operation without a
        // second message.
        EXPECT_THROW(q.Post(), rtl::EAbort);
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, c.texto);
        EXPECT_EQ(dialogs.Calls()[0].type, c.tipo);
        // A refused post leaves the row in insert mode, so the user can correct it instead of
        // typing it again.
        EXPECT_EQ(q.State(), data::dsInsert);
        q.Cancel();
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), 0);
    }
    // The issue-date window of a stand-alone expense: three days back and today pass, four days back is
    // refused.
    for (const auto& [data, passa] : {std::pair{QDate(2024, 3, 7), false}, std::pair{QDate(2024, 3, 8), true},
                                      std::pair{QDate(2024, 3, 12), false}}) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        // The loop variable is also called data, but a name before :: is looked up among
        // namespaces and types only, so this still means the namespace.
        data::Query& q = Oculta();
        q.Insert();
        // Tells whether the issue date may be edited: true for origin D, false for the invoice
        // title further down.
        EXPECT_TRUE(lista->habilitarDataEmissao(q));
        campo(q, "CODIGO_FORNECEDOR")->SetAsInteger(40);
        campo(q, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("ACME FERRAGENS LTDA"));
        campo(q, "DATA_EMISSAO")->SetAsDateTime(QDateTime(data, QTime()));
        dialogs.ClearCalls();
        if (passa) {
            q.Post();
            EXPECT_TRUE(dialogs.Calls().empty());
        } else {
            EXPECT_THROW(q.Post(), rtl::EAbort);
            ASSERT_EQ(dialogs.Calls().size(), 1u);
            // This refusal comes as a message box with a caption, unlike the ones above, which are
            // told apart by their dialog type.
            EXPECT_EQ(dialogs.Calls()[0].kind, ui::DialogKind::MessageBox);
            EXPECT_EQ(dialogs.Calls()[0].caption, QStringLiteral("Atenção"));
            EXPECT_EQ(dialogs.Calls()[0].text,
                      QStringLiteral(
                          "Data de Emissão não permitida!\r Informe uma data entre 08/03/2024 e 11/03/2024"));
            // Needed only here: in the accepted case the post has already ended the insert.
            q.Cancel();
        }
    }
    // An incoming-invoice title is not checked.
    data::Query& q = Oculta();
    q.Insert();
    // Changing the origin before the date is enough to lift the check, although the insert began
    // as an expense.
    campo(q, "ORIGEM")->SetAsString(QStringLiteral("M"));
    EXPECT_FALSE(lista->habilitarDataEmissao(q));
    campo(q, "CODIGO_FORNECEDOR")->SetAsInteger(40);
    campo(q, "RAZAO_SOCIAL_FORNECEDOR")->SetAsString(QStringLiteral("ACME FERRAGENS LTDA"));
    // More than two months before the window, so a check still in force would have to refuse it.
    campo(q, "DATA_EMISSAO")->SetAsDateTime(QDateTime(QDate(2024, 1, 2), QTime()));
    EXPECT_NO_THROW(q.Post());
}

TEST_F(RegrasTituloPagar, TheAbatementComesFromTheOccurrencesAndAnApprovedTitleKeepsItsPayee) {
    // An approved title that already has payee 41, so that 40 below is a change.
    Titulo(21, QStringLiteral("2024-03-20"), QString(), 100,
           QStringLiteral("SITUACAO_APROVACAO = 'A', CODIGO_FAVORECIDO = 41"));
    Titulo(22, QStringLiteral("2024-03-20"));
    // Occurrence type 5 acts on the abatement, and its two entries for title 22 hold their amounts
    // as text with a decimal comma.
    for (const char* s :
         {"INSERT INTO VELDA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
          "CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (5, 'ABATIMENTO', 1, 'N', 'A', 'A', 1)",
          "INSERT INTO VELDA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
          "ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA) VALUES (1, 22, 5, '12,5', DATE '2024-03-02')",
          "INSERT INTO VELDA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
          "ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA) VALUES (2, 22, 5, '2,5', DATE '2024-03-03')"})
        Sql(QString::fromUtf8(s));
    conexao->commit();
    data::Query& q = Oculta();
    ASSERT_TRUE(Locate(21));
    q.Edit();
    // Written by hand to show that it does not last: the accepted post below replaces it with the
    // sum of the occurrences.
    q.FieldByName(QStringLiteral("ABATIMENTO"))->SetAsFloat(30);
    q.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->SetAsInteger(40);
    EXPECT_THROW(q.Post(), rtl::EAbort);
    EXPECT_EQ(
        dialogs.Texts(),
        QStringList({"Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                     "desfaça o processo de aprovação!"}));
    // The edit stays open after the refusal, so the test corrects the payee on the same row and
    // posts again.
    EXPECT_EQ(q.State(), data::dsEdit);
    // A payee of 0 is accepted where 40 was refused.
    q.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->SetAsInteger(0);
    q.Post();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ABATIMENTO"))->AsFloat(), 0) << "no occurrences";
    ASSERT_TRUE(Locate(22));
    // Nothing is changed between Edit and Post: the post itself computes the abatement, 12,5 + 2,5
    // = 15.
    q.Edit();
    q.Post();
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("ABATIMENTO"))->AsFloat(), 15);
}

TEST_F(RegrasTituloPagar, DeletesRefusedByOriginAndByApprovalHistory) {
    Titulo(31, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'M'"));
    Titulo(32, QStringLiteral("2024-03-20"));
    // A visa in the history; the title's own approval column is left alone, so the refusal below
    // rests on this row.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (1, 32, 'V', 'GERENTE', DATE '2024-03-02')"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    ASSERT_TRUE(Locate(31));
    // Answers the confirmation question. It must be queued before the click, and the refusal
    // follows as a later text, which is why the last one is compared.
    dialogs.Answer(ui::mrYes);
    UserClick(*f.B_Exclui);
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, "
                             "Contratos, Adiantamentos e Conversão por suas respectivas Telas!"));
    // A refusal has to leave the row in the table, so the count is checked as well as the message.
    EXPECT_EQ(Contagem(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 31")),
              1);
    // A visa only, with approvals in use: refused; without them the history is not read.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 1"));
    conexao->commit();
    // The cursor is placed again before each attempt, because the delete acts on the current row.
    ASSERT_TRUE(Locate(32));
    dialogs.Answer(ui::mrYes);
    UserClick(*f.B_Exclui);
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("Atenção! Não é permitido excluir um título já vistado!"));
    EXPECT_EQ(Contagem(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 32")),
              1);
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET APROVACAO_PAGAMENTO = 0"));
    conexao->commit();
    ASSERT_TRUE(Locate(32));
    dialogs.Answer(ui::mrYes);
    // The same title with the same history is deleted once approvals are switched off, and the
    // open form follows the setting without being reopened.
    UserClick(*f.B_Exclui);
    EXPECT_EQ(Contagem(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 32")),
              0);
    // The incoming register owns its titles: it deletes an invoice's title.
    data::Query& q = Oculta();
    // Title 31, refused from the visible list above, is still there and is now deleted through the
    // hidden one.
    ASSERT_TRUE(Locate(31));
    // The value a newly created list starts with, before any caller changes it.
    EXPECT_EQ(lista->v_origem, QStringLiteral("O"));
    dialogs.Answer(ui::mrYes);
    // The editor's method is called directly on the caller's dataset, without the list's delete
    // button, and asks for confirmation too.
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(&q);
    EXPECT_EQ(Contagem(QStringLiteral(
                  "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 31")),
              0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(RegrasTituloPagar, AChangeFromTheListIsAuditedWithTheTitlesText) {
    Titulo(15, QStringLiteral("2024-03-31"), QString(), 1234.5);
    // A setting of 0 writes one audit row and NULL writes none, so a stored zero is not the same
    // as no value.
    for (const auto& [ativa, linhas] : {std::pair{"0", 1}, std::pair{"NULL", 0}}) {
        SCOPED_TRACE(ativa);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = %1")
                .arg(QLatin1String(ativa)));
        // The audit rows are counted from zero in each pass.
        Sql(QStringLiteral("DELETE FROM VELDA.LOG_VELDA"));
        conexao->commit();
        TF_Titulo_Pagar& f = Mostra();
        ASSERT_TRUE(Locate(15));
        QString log;
        // The list's Log is read while the editor is open, because it is emptied once the row has
        // been recorded.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            log = f.Log;
            // Opened from the list the header stays as it is; the expenses are open.
            UserType(*static_cast<TF_Titulo_Pagar_Detalhe&>(d).DBEdit14, QStringLiteral("7,5"));
            UserClick(*static_cast<TF_Titulo_Pagar_Detalhe&>(d).B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*f.B_Altera);
        // The text describes the title as it was before the change. Amounts have a point for
        // thousands and a comma for decimals, and an unsettled title leaves "Baixa" blank.
        EXPECT_EQ(
            log,
            QStringLiteral(
                "Chave: 15; Emissao: 01/03/2024; Vencimento: 31/03/2024; Valor: 1.234,50; Baixa: ; Valor "
                "Pago: 0,00; Local de cobrança: 1"));
        EXPECT_EQ(f.Log, QString()) << "emptied once recorded";
        EXPECT_EQ(Contagem(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA.LOG_VELDA WHERE ACTION = 'ALTERACAO' AND FORM = "
                      "'TF_Titulo_Pagar' AND USUARIO = 'DEMO' AND OBSERVACAO LIKE 'Chave: 15;%'")),
                  linhas);
        // The change is saved in both passes; the setting decides about the audit row alone.
        EXPECT_EQ(
            Valor(QStringLiteral(
                      "SELECT DESPESAS FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 15"))
                .toDouble(),
            7.5);
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(RegrasTituloPagar, TheAuditRowFollowsTheCallersTransaction) {
    // 0 is the value that writes audit rows, so their absence after the rollback is not due to the
    // setting.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0"));
    conexao->commit();
    data::Query& q = Oculta();
    // Stands for a caller that deletes or writes inside its own transaction and records the audit
    // row before deciding.
    Data_Base().StartTransaction();
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (99, 1)"));
    // A named variable is needed, since the method takes the text by reference and empties it.
    QString log = QStringLiteral("Número: 99");
    lista->Registra_Log_Velda(log, QStringLiteral("EXCLUSAO"), QStringLiteral("TF_Titulo_Pagar"));
    EXPECT_EQ(log, QString());
    EXPECT_TRUE(Data_Base().InTransaction()) << "the caller's transaction stays open";
    // Undoes the title and the audit row together, which works only if the method did not commit
    // by itself.
    Data_Base().Rollback();
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA")), 0);
    EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), 0);
    // Outside a transaction the row is committed on its own.
    log = QStringLiteral("Número: 98");
    lista->Registra_Log_Velda(log, QStringLiteral("EXCLUSAO"), QStringLiteral("TF_Titulo_Pagar"));
    // Would undo anything still uncommitted; the row counted next must therefore have been
    // committed by the method.
    conexao->rollback();
    EXPECT_EQ(
        Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA.LOG_VELDA WHERE OBSERVACAO = 'Número: 98'")), 1);
    (void)q;
}

// Opens the editor three times and compares what it allows: for a pending title, for an approved
// one, and for the approved one again once the company permits such changes.
TEST_F(RegrasTituloPagar, AnApprovedTitleOpensReadOnlyAndAnExpenseKeepsToItsOrigin) {
    Titulo(41, QStringLiteral("2024-03-20"));
    Titulo(42, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("SITUACAO_APROVACAO = 'A'"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (1, 42, 'A', 'GERENTE', DATE '2024-03-02')"));
    conexao->commit();
    TF_Titulo_Pagar& f = Mostra();
    // What the editor allowed, noted while it was open. The -1 differs from both real values, so
    // an editor that never opened cannot pass for a read-only one.
    struct Visto {
        int ativa = -1;
        bool numero = false;
        QList<bool> origens;
    };
    // Opens the given title from the list, notes the state inside the modal handler and leaves
    // without saving, so the titles stay unchanged between calls.
    auto abre = [&](int chave) {
        Visto v;
        EXPECT_TRUE(Locate(chave));
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            v.ativa = e.AtivaOuDesativa;
            v.numero = e.DBE_Numero_Titulo->Enabled();
            // The eight origins are noted by position; position 3 is "Outras Despesas".
            for (int i = 0; i < 8; ++i) v.origens << e.OrigemHabilitada(i);
            UserClick(*e.B_Sair);
            return int(ui::mrNone);
        });
        UserClick(*f.B_Altera);
        return v;
    };
    const Visto livre = abre(41);
    EXPECT_EQ(livre.ativa, 1);
    // Changed from the list the header is closed; a stand-alone expense keeps to "Outras Despesas"
    // ("Folha Pagamento", the seventh item, is closed while the row is edited).
    EXPECT_FALSE(livre.numero);
    EXPECT_EQ(livre.origens, QList<bool>({false, false, false, true, false, false, false, false}));
    // The totals query must follow the title being edited: 41 here, 42 after the next opening,
    // although the same editor form is reused.
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->Q_Total.ParamByName(QStringLiteral("Chave"))->AsInteger(), 41);
    const Visto aprovado = abre(42);
    // 0 means read-only: the approved title can be looked at but not changed.
    EXPECT_EQ(aprovado.ativa, 0);
    EXPECT_FALSE(aprovado.numero);
    EXPECT_EQ(F_Titulo_Pagar_Detalhe->Q_Total.ParamByName(QStringLiteral("Chave"))->AsInteger(), 42);
    // The company allows changes of approved titles.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR) VALUES (1, 1)"));
    conexao->commit();
    // The same approved title opens for changes as soon as the parameter row exists, with the list
    // still open from before.
    EXPECT_EQ(abre(42).ativa, 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
}

TEST_F(RegrasTituloPagar, AnInvoicesTitleRegeneratesItsCostFromTheConfiguredDay) {
    // The link to invoice 900 gives the title a cost to regenerate; the other titles of this file
    // have none.
    Titulo(51, QStringLiteral("2024-03-20"), QString(), 100,
           QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = 900, ORIGEM = 'M'"));
    // The calls made to the cost routine are collected in the connection's package state, each
    // with its arguments.
    auto chamadas = [this] {
        return conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas).toList();
    };
    // NULL leaves the cost system off. The title counts as issued on 1 March, so a start on the
    // 2nd is too late for it, while a start on the 1st includes it.
    for (const auto& [inicio, gera] : {std::pair{"NULL", false}, std::pair{"DATE '2024-03-02'", false},
                                       std::pair{"DATE '2024-03-01'", true}}) {
        SCOPED_TRACE(inicio);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET DATA_SISTEMA_CUSTO_NE = %1")
                .arg(QLatin1String(inicio)));
        conexao->commit();
        // Empties the list, so the count belongs to this pass.
        conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas) = QVariant();
        data::Query& q = Oculta();
        ASSERT_TRUE(Locate(51));
        q.Edit();
        q.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(120);
        q.Post();
        // Must stop the test before the first call is read, since that list could be empty.
        ASSERT_EQ(chamadas().size(), gera ? 1 : 0);
        if (gera) {
            // The arguments are, in order, the invoice, the title and the due date of 20 March.
            const QVariantList c = chamadas()[0].toList();
            EXPECT_EQ(c[0].toInt(), 900);
            EXPECT_EQ(c[1].toInt(), 51);
            EXPECT_EQ(c[2].toDateTime().date(), QDate(2024, 3, 20));
        }
        q.CancelUpdates();
    }
    // Leaves no recorded calls behind for whatever uses the state next.
    conexao->packageState(hostdb::routines::kGeraCustoTituloPagarChamadas) = QVariant();
}

TEST_F(RegrasTituloPagar, TheCompanyChosenInTheComboReopensTheList) {
    Titulo(61, QStringLiteral("2024-03-20"));
    Titulo(62, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("CODIGO_EMPRESA = 2"));
    TF_Titulo_Pagar& f = Mostra();
    EXPECT_EQ(Chaves(), QStringList({"61", "62"}));
    EXPECT_EQ(f.Combo_Empresa->Text(), QStringLiteral("<Todas>"));
    f.Combo_Empresa->SetKeyValue(2);
    // Setting the key does not search; the test calls the handler that runs when the combo closes,
    // and that reopens the list for company 2.
    f.Combo_EmpresaCloseUp(*f.Combo_Empresa);
    EXPECT_EQ(Chaves(), QStringList({"62"}));
}

TEST_F(RegrasTituloPagar, ANewTitleTypedInTheEditorIsWrittenWithItsDefaultsOrRefusedWithNothingWritten) {
    TF_Titulo_Pagar& f = Mostra();
    // Gives the field the focus before typing, so that the field left behind goes through its exit
    // handling as it would with a user.
    auto digita = [](ui::Control& c, const QString& texto) {
        UserFocus(c);
        UserType(c, texto);
    };
    // The species NP is not the user's: refused, the editor stays open on the row.
    QStringList vistos;
    dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
        // A new title may be split into instalments, so the button is enabled.
        EXPECT_TRUE(e.b_parcela->Enabled());
        digita(*e.DBE_Numero_Titulo, QStringLiteral("AV-1"));
        digita(*e.DBE_Fornecedor, QStringLiteral("40"));
        digita(*e.DBE_Data_Vencimento, QStringLiteral("30/03/2024"));
        digita(*e.DBE_Valor, QStringLiteral("321,09"));
        // The species is already filled in by default, so the old text is selected first and the
        // typed code replaces it.
        e.DBEdit15->SelectAll();
        digita(*e.DBEdit15, QStringLiteral("NP"));
        UserClick(*e.B_Grava);
        // Copied at once, to keep the message of the first save apart from any that the second one
        // might bring.
        vistos = dialogs.Texts();
        EXPECT_TRUE(e.Visible());
        // The row is still being inserted, with its typed values, so the corrected species is all
        // the second save needs.
        EXPECT_EQ(f.Q_TituloPagar.State(), data::dsInsert);
        EXPECT_EQ(Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR")), 0);
        e.DBEdit15->SelectAll();
        digita(*e.DBEdit15, QStringLiteral("TIT"));
        UserClick(*e.B_Grava);
        return int(ui::mrNone);
    });
    // Opens the editor modally: the handler above, with both saves, runs before this call returns.
    UserClick(*f.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(vistos, QStringList({"Espécie de título não permitida para o usuário! Por favor, verifique!"}));
    // The typed values come back with the defaults beside them: species 2 is TIT, both companies
    // are 1 because no parameter row names another, and the issue date is the current day.
    EXPECT_EQ(
        Valor(
            QStringLiteral(
                "SELECT NUMERO_TITULO || '/' || CODIGO_FORNECEDOR || '/' || VALOR || '/' || "
                "SEQUENCIAL_ESPECIE_TITULO || '/' || CODIGO_EMPRESA || '/' || CODIGO_EMPRESA_LOCAL || '/' || "
                "ORIGEM || '/' || USUARIO_CRIACAO || '/' || MODALIDADE_PAGAMENTO || '/' || TIPO_DESCONTO || "
                "'/' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') || '/' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                "FROM VELDA_FIN.TITULO_PAGAR"))
            .toString(),
        QStringLiteral("AV-1/40/321,09/2/1/1/D/DEMO/00/P/11/03/2024/30/03/2024"));
}

TEST_F(RegrasTituloPagar, ATitleWithCostLinesMayNotFallDueTooFarAhead) {
    Titulo(71, QStringLiteral("2024-03-05"));
    // The cost line below refers to this entry, so it is inserted first.
    Sql(QStringLiteral("INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (500, 'MATERIAL')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO) VALUES (1, 71, 300, 100, 500)"));
    // At most ten days may lie between the issue and the due date for titles of company 1.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_VENCIMENTO_FUTURO_PAGAR) VALUES (1, 10)"));
    conexao->commit();
    data::Query& q = Oculta();
    // The rule looks at the editor's cost lines, so that dataset is opened on title 71 before the
    // post, as the editor would have it.
    data::Query& custos = F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
    custos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsInteger(71);
    custos.Open();
    ASSERT_TRUE(Locate(71));
    q.Edit();
    // Issued on 1 March and due on the 12th makes eleven days, one more than allowed.
    q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 12), QTime()));
    EXPECT_THROW(q.Post(), rtl::EAbort);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, QStringLiteral("Data vencimento maior que 10 dias!"));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtInformation);
    // The refused edit is still open and is corrected in place: due on 11 March makes exactly ten
    // days, which passes.
    q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDateTime(QDate(2024, 3, 11), QTime()));
    EXPECT_NO_THROW(q.Post()) << "ten days after the issue";
}

}  // namespace
