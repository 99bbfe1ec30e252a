// Operations on the current typed note: cancelling it (rights, the own emitter, the transfer check, the
// database's cancellation with assets and titles, all in one transaction), its trade bills and its release
// for a new print.

#include "core/U_Exportacoes.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Cancela.h"
#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

namespace {

// The trade-bill layout: what it found of the note to print.
QStringList duplicatas;
// Stands in for a real layout and records three strings: the caller's clausula_in, the NUMERO it
// reads from CLAUSULA_IN under CHAVE 0, and whether sql_impressao_duplicata was filled. The query
// runs on Data_Base(), so the list also shows what the caller had put in the table by the time the
// routine ran.
void ImprimeDuplicataAvulsaTeste(TF_Nota_Faturada** f) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Duplicatas"));
    q.SQL().SetText(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0"));
    q.Open();
    duplicatas << (*f)->clausula_in << q.FieldByName(QStringLiteral("NUMERO"))->AsString()
               << ((*f)->sql_impressao_duplicata.isEmpty() ? QStringLiteral("sem sql") : QStringLiteral("com sql"));
}

}  // namespace

// This name is what the trade-bill test writes into IMPRIME_DUPLICATA, so the two must be changed
// together.
EXPORTA_IMPRESSAO_NOTA_FATURADA(ex_impressao_duplicata_avulsa_teste, ImprimeDuplicataAvulsaTeste)

namespace {

// Every test starts from the same committed data: note 1 with one asset and three titles, and a
// user who may cancel. The screen is driven through its real handlers, and the results are then
// read back from the tables.
class NotaAvulsaOperacoes : public NotaAvulsaTeste {
  protected:
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        // The list lives at file level and outlasts each fixture object, so an earlier test's
        // entries would otherwise remain.
        duplicatas.clear();
        // CANCELAR_PEDIDO = 1 gives the right to cancel. The username matters too: it is expected
        // later in USUARIO_CANCELAMENTO.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_PEDIDO) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 1)");
        Categoria(40, "REMESSA PATRIMONIO", "CONTROLE_PATRIMONIAL = '1'");
        Nota(1, 101, "I", "02/03/2026", "SEQUENCIAL_CATEGORIA_PEDIDO = 40");
        // An asset the note took from its place, and the titles: two with bank instructions, one without.
        Sql("INSERT INTO VELDA_MAT.BEM (ID_BEM, OBJETO_CUSTO, ID_LOCAL_BEM, RESPONSAVEL, SITUACAO, OBSERVACAO_LOCAL) "
            "VALUES (70, 9, 9, 'CLIENTE', 'EM', 'NO CLIENTE')");
        // The ANTERIOR columns hold where the asset was before the note. All five differ from the
        // current row in BEM (3 against 9, 4 against 9, AT against EM and so on), so a column that
        // is not restored shows up in Bem().
        Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_BEM, "
            "OBJETO_CUSTO_BEM_ANTERIOR, ID_LOCAL_BEM_ANTERIOR, RESPONSAVEL_BEM_ANTERIOR, SITUACAO_ANTERIOR, "
            "OBSERVACAO_LOCAL_BEM_ANTERIOR) VALUES (1, 1, 70, 3, 4, 'ALMOXARIFE', 'AT', 'GALPAO 2')");
        for (const auto& [titulo, instrucao] : {std::pair{501, true}, std::pair{502, true}, std::pair{503, false}}) {
            // QString::arg replaces both %1 markers in one call: 501 becomes the key and also
            // gives the title number 101-501.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, VALOR) VALUES (%1, 1, '101-%1', 40)")
                    .arg(titulo));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1)")
                    .arg(titulo));
            // Titles 501 and 502 get an instruction with ORIGEM 'A', and 503 gets none.
            // TitulosCancelados() counts only 'C', so it starts at zero.
            if (instrucao)
                Sql(QStringLiteral("INSERT INTO VELDA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
                                   "ORIGEM) VALUES (%1, %1, 'A')")
                        .arg(titulo));
        }
        // Committed so that a rollback, whether by a failed cancellation or by a test itself,
        // returns to this state and does not wipe the seeded rows.
        conexao->commit();
    }
    // Both filters are ticked before the search so that note 1 can be listed whether it is issued
    // or cancelled. The click on row 1 then makes it the current note.
    TF_Nota_Avulsa& Lista() {
        TF_Nota_Avulsa& t = Tela();
        t.CkbEmitidas->SetChecked(true);
        t.CkbCanceladas->SetChecked(true);
        ui::testing::UserClick(*t.B_Localiza);
        Clica(1);
        return t;
    }
    // Cancels note 1 with the reason, answering the confirmation with resposta.
    void Cancela(const QString& motivo, int resposta = ui::mrYes) {
        TF_Nota_Avulsa& t = Lista();
        // The handler has to be registered before b_cancelaClick, which opens the form. It holds
        // motivo and resposta by reference, so it is valid only while this call runs.
        dialogs.OnModal("TF_Nota_Avulsa_Cancela", [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Avulsa_Cancela&>(f);
            EXPECT_EQ(d.Caption(), "Cancelamento de Nota Fiscal de Saída Avulsa");
            // Typed as a user would, so the edit's own length limit applies to the reason.
            ui::testing::UserType(*d.Edit1, motivo);
            SalvaPng(d, "TF_Nota_Avulsa_Cancela.png");
            // The answer is queued first because the confirmation comes up inside the click on
            // B_OK.
            dialogs.Answer(resposta);
            ui::testing::UserClick(*d.B_OK);
            return d.ModalResult();
        });
        t.b_cancelaClick(t);
    }
    // Packs state, reason and cancelling user into one string, with '-' for each null. The
    // untouched note reads I/-/-, so one comparison shows that none of the three was written.
    QString EstadoNota() {
        return Texto("SELECT NVL(SITUACAO, '-') || '/' || NVL(OBSERVACOES_LIVROS_FISCAIS, '-') || '/' || "
                     "NVL(USUARIO_CANCELAMENTO, '-') FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    }
    QString Bem() {
        return Texto("SELECT OBJETO_CUSTO || '/' || ID_LOCAL_BEM || '/' || RESPONSAVEL || '/' || SITUACAO || '/' || "
                     "OBSERVACAO_LOCAL FROM VELDA_MAT.BEM WHERE ID_BEM = 70");
    }
    int TitulosCancelados() {
        return Conta("SELECT COUNT(*) FROM VELDA_FIN.INSTRUCAO_TITULO WHERE ORIGEM = 'C'");
    }
};

TEST_F(NotaAvulsaOperacoes, CancellingLeavesTheNoteCancelledWithItsReasonAssetsBackAndTitlesWithInstructionsSettled) {
    // The text has 53 characters, and the first 40 end exactly after FATURAMENTO, which is why "
    // DO DIA 02/03" is missing from the expected value.
    Cancela("DIGITADA EM DUPLICIDADE PELO FATURAMENTO DO DIA 02/03");
    // The reason is cut by the edit at 40 characters.
    EXPECT_EQ(EstadoNota(), "C/DIGITADA EM DUPLICIDADE PELO FATURAMENTO/FATURISTA");
    EXPECT_EQ(Bem(), "3/4/ALMOXARIFE/AT/GALPAO 2");
    EXPECT_EQ(TitulosCancelados(), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 503 AND DATA_BAIXA IS NULL"), 1);
    // Comparing the whole list also proves that no error or other message followed the
    // confirmation.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Confirma o cancelamento da Nota de Saida!"});
    // The list stays on the note, now cancelled: no change, no delete.
    EXPECT_EQ(tela->Q_Nota_Saida.FieldByName(QStringLiteral("SITUACAO"))->AsString(), "C");
    EXPECT_FALSE(tela->B_Altera->Enabled());
    // The cancellation form must not stay behind as a child of the main form once it has closed.
    EXPECT_EQ(F_Nota_Avulsa->findChild<TF_Nota_Avulsa_Cancela*>(), nullptr);
    // The whole cancellation was committed.
    conexao->rollback();
    // Had anything been left uncommitted, the rollback would have brought the note back to I/-/-.
    EXPECT_EQ(EstadoNota(), "C/DIGITADA EM DUPLICIDADE PELO FATURAMENTO/FATURISTA");
}

// The cases run in order on the same note 1, which works only because each one must leave it
// issued. The last step cancels it, showing that the obstacles, and not the transfer itself, were
// what stopped it.
TEST_F(NotaAvulsaOperacoes, WhatStopsACancellationLeavesEverythingAsItWas) {
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL before
        int resposta;
        const char* mensagem;  // shown after the confirmation, nullptr: none
        bool erro;             // an error reached the error dialog
    };
    const Caso casos[] = {
        {"respondeu_nao", "", ui::mrNo, nullptr, false},
        // The title fails in the database after the note and the asset were already written.
        {"titulo_sem_valor_aberto", "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 502",
         ui::mrYes, nullptr, true},
        {"entrada_no_destino",
         "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, CODIGO_FORNECEDOR, "
         "DATA_EMISSAO) VALUES (1, 2, 101, 801, TO_DATE('02/03/2026', 'DD/MM/YYYY'))",
         ui::mrYes, "Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo número ligada à ela! ",
         false},
        {"link_invalido", "UPDATE VELDA_FIS.EMPRESA SET DBLINK = 'MASTER WHERE 1=1 --' WHERE CODIGO_EMPRESA = 2", ui::mrYes,
         nullptr, true},
    };
    // Note 1 is a transfer to company 2, whose database is reached through the link FILIAL.
    Sql("INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'FILIAL', 2)");
    // Links note 1 to warehouse 5 and so to company 2, whose DBLINK the check follows. Supplier
    // 801, inserted next, is the one on the incoming note of the third case.
    Sql("INSERT INTO VELDA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA, CODIGO_ALMOXARIFADO_DESTINO) VALUES (1, 1, 5)");
    Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (801, 1, 'MERCADO BOM')");
    Sql("UPDATE VELDA_FIS.EMPRESA SET DBLINK = 'FILIAL' WHERE CODIGO_EMPRESA = 2");
    conexao->commit();
    for (const Caso& c : casos) {
        // An empty preparo means there is no statement to run, as in the first case.
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        // Keeps the preparation through the rollback of a failed cancellation, and also commits
        // the VALOR reset made at the end of the previous round.
        conexao->commit();
        dialogs.ClearCalls();
        Cancela("ERRO", c.resposta);
        EXPECT_EQ(EstadoNota(), "I/-/-") << c.nome;
        EXPECT_EQ(Bem(), "9/9/CLIENTE/EM/NO CLIENTE") << c.nome;
        EXPECT_EQ(TitulosCancelados(), 0) << c.nome;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE DATA_BAIXA IS NOT NULL"), 0) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError) << c.nome;
        }
        // Database errors are recognised by Oracle's ORA- prefix. The incoming-note refusal is
        // also an error dialog but lacks the prefix, so its case expects erro to be false.
        const bool erro = std::any_of(dialogs.Calls().begin(), dialogs.Calls().end(), [](const ui::DialogCall& d) {
            return d.text.contains(QLatin1String("ORA-"));
        });
        EXPECT_EQ(erro, c.erro) << c.nome << " " << dialogs.Texts().join('|').toStdString();
        if (QLatin1String(c.nome) == QLatin1String("link_invalido")) {
            EXPECT_TRUE(dialogs.Texts().join('|').contains("ORA-02019: connection description for remote database not found"));
        }
        // The form is freed and the pointer cleared so that the next round does not reuse a
        // destroyed screen.
        tela->Free();
        tela = nullptr;
        // The next case starts from a clean title and link.
        Sql("UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR = 40");
    }
    // Without the incoming note at the destination the transfer is cancelled.
    Sql("DELETE FROM VELDA_MAT.NOTA_ENTRADA");
    // The last case left its invalid text in DBLINK, and the loop resets only VALOR.
    Sql("UPDATE VELDA_FIS.EMPRESA SET DBLINK = 'FILIAL' WHERE CODIGO_EMPRESA = 2");
    conexao->commit();
    Cancela("ERRO");
    EXPECT_EQ(EstadoNota(), "C/ERRO/FATURISTA");
}

TEST_F(NotaAvulsaOperacoes, OnlyUsersWhoMayCancelAndNotNotesOfTheOwnEmitterInProduction) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem_direito", "UPDATE VELDA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 0", nullptr},
        {"emissor_proprio",
         "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1 "
         "WHERE CODIGO_EMPRESA = 1",
         "Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velda."},
    };
    for (const Caso& c : casos) {
        Sql(QString::fromUtf8(c.preparo));
        conexao->commit();
        dialogs.ClearCalls();
        TF_Nota_Avulsa& t = Lista();
        // No modal handler is registered here, since both cases must stop before the cancellation
        // form opens.
        t.b_cancelaClick(t);
        if (c.mensagem) {
            EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
        }
        else
            EXPECT_TRUE(dialogs.Texts().isEmpty()) << c.nome;
        EXPECT_EQ(EstadoNota(), "I/-/-") << c.nome;
        tela->Free();
        tela = nullptr;
        // The second case needs the right back, or it would end silently like the first and never
        // reach the emitter message. The commit comes with the next round or after the loop.
        Sql("UPDATE VELDA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1");
    }
    // Printed on paper, the own emitter's note is cancelled here.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 1");
    // The emitter parameters of the last case are still in force, so NOTA_MANUAL alone makes the
    // difference.
    conexao->commit();
    Cancela("EM PAPEL");
    EXPECT_EQ(EstadoNota(), "C/EM PAPEL/FATURISTA");
}

TEST_F(NotaAvulsaOperacoes, TradeBillsGoThroughTheConfiguredRoutineWithTheCurrentNote) {
    struct Caso {
        const char* rotina;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"ex_impressao_duplicata_avulsa_teste", nullptr},
                          Caso{"ex_impressao_duplicata_inexistente", "Não foi possível executar a impressão da(s) duplicata(s)!"}}) {
        // The blanks around the name are deliberate: the first case passes only if the setting is
        // trimmed before the routine is looked up.
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_DUPLICATA = ' %1 '").arg(QLatin1String(c.rotina)));
        conexao->commit();
        dialogs.ClearCalls();
        // Without this, the first case's entries would break the second case's check that nothing
        // was printed.
        duplicatas.clear();
        TF_Nota_Avulsa& t = Lista();
        t.b_imprime_duplicataClick(t);
        if (c.mensagem) {
            EXPECT_EQ(Chamada(c.mensagem).type, ui::mtError);
            EXPECT_TRUE(duplicatas.isEmpty());
        } else {
            EXPECT_TRUE(dialogs.Texts().isEmpty());
            // Both values are the note's key, 1, and not its number, 101.
            EXPECT_EQ(duplicatas, (QStringList{"1", "1", "com sql"}));
        }
        tela->Free();
        tela = nullptr;
    }
    // An empty list has no bills to print.
    dialogs.ClearCalls();
    // Opened without a search, so the list is empty. The setting still names the nonexistent
    // routine, so this message also shows that the empty list is checked first.
    TF_Nota_Avulsa& t = Tela();
    t.b_imprime_duplicataClick(t);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Não há duplicatas a serem impressas !"});
}

TEST_F(NotaAvulsaOperacoes, ReleaseForANewPrintTakesOnlyTheCurrentIssuedNoteBackToGenerated) {
    Nota(2, 102, "I");
    Nota(3, 103, "C");
    conexao->commit();
    TF_Nota_Avulsa& t = Lista();
    Clica(2, true);
    Clica(1, true);
    dialogs.Answer(ui::mrYes);
    t.SpeedButton1Click(t);
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja liberar as Notas Selecionadas para uma nova impressão? ",
                                            "Processo concluído com sucesso!"}));
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "G");
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2"), "I");
    // A cancelled note is not released.
    Clica(3);
    dialogs.Answer(ui::mrYes);
    t.SpeedButton1Click(t);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3"), "C");
    // "No" changes nothing.
    Clica(2);
    // Note 2 is still issued and could be released, so only the answer keeps it at I.
    dialogs.Answer(ui::mrNo);
    t.SpeedButton1Click(t);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2"), "I");
}

}  // namespace
