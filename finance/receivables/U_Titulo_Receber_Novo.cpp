#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {
// Selection of VELDA.CLAUSULA_IN holding the titles typed for a stand-alone note.
constexpr int SelecaoTitulosNota = 33;
}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(ui::Component* owner)
    : TF_Global_Form(owner, QStringLiteral("F_Titulo_Receber_Novo")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Titulo_Receber(&Data_Base(), "Q_Titulo_Receber"),
      Upd_Titulo_Receber("Upd_Titulo_Receber"),
      DS_Titulo_Receber(&Q_Titulo_Receber) {
    SetCaption(QStringLiteral("Títulos a Receber"));
    SetClientWidth(640);
    SetClientHeight(360);
    // The session's company first: a new title belongs to the company chosen here.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA\n"
        " ORDER BY DECODE(CODIGO_EMPRESA, VELDA.PKG_VELDA.GET_EMPRESA, 0, 1), CODIGO_EMPRESA"));
    Q_Titulo_Receber.SQL().SetText(QStringLiteral(
        "SELECT T.*, DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'A', 'Aprovado', 'R', 'Reprovado') "
        "DESCRICAO_SITUACAO_APROVACAO,\n"
        "       ET.DESCRICAO DESCRICAO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER chave, CR.CODIGO_BANCO banco_correspondente,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ATUALIZADO,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO,\n"
        "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, EM.DESCRICAO DESCRICAO_EMPENHO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, CR.NUMERO_CONTA NUMERO_CONTA_CORRES\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CR ON CR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\n"
        " WHERE (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
        "   AND (:CHAVE = -1 OR T.SEQUENCIAL_TITULO_RECEBER = :CHAVE)\n"
        "   AND ((:LIQUIDADO = 'S' AND T.DATA_BAIXA IS NOT NULL)\n"
        "     OR (:ABERTO = 'S' AND T.DATA_BAIXA IS NULL AND NVL(T.DATA_VENCIMENTO, TRUNC(SYSDATE)) >= TRUNC(SYSDATE))\n"
        "     OR (:VENCIDO = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)))\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo_Receber.SetCachedUpdates(true);
    const QString colunas = QStringLiteral(
        "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, "
        "VALOR, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE, CODIGO_EMPENHO, CODIGO_INDICE, ORIGEM, "
        "SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, MANUAL, SITUACAO_APROVACAO, VALOR_FECHAMENTO_CAMBIO, "
        "NUMERO_TITULO_BANCO");
    QStringList atribuicoes, valores;
    for (const QString& c : colunas.split(QStringLiteral(", "))) {
        atribuicoes << c + QStringLiteral(" = :") + c;
        valores << QStringLiteral(":") + c;
    }
    Upd_Titulo_Receber.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ") +
                                           colunas + QStringLiteral(")\nVALUES (:SEQUENCIAL_TITULO_RECEBER, ") +
                                           valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    Upd_Titulo_Receber.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET ") +
                                           atribuicoes.join(QStringLiteral(", ")) +
                                           QStringLiteral("\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    Upd_Titulo_Receber.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo_Receber.SetUpdateObject(&Upd_Titulo_Receber);
    Q_Titulo_Receber.AfterInsert = [this](data::Dataset& d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber.AfterPost = [this](data::Dataset& d) { Q_Titulo_ReceberAfterPost(d); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 40, 640, 320);
    DBGrid1->SetDataSource(&DS_Titulo_Receber);
    DBGrid1->SetReadOnly(true);
    for (const auto& [campo, titulo] : {std::pair{"NUMERO_TITULO", "Título"}, std::pair{"DATA_EMISSAO", "Emissão"},
                                        std::pair{"DATA_VENCIMENTO", "Vencimento"}, std::pair{"VALOR", "Valor"}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = 110;
    }
    B_Novo = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Novo título"));
    B_Altera = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                              QStringLiteral("Altera o título"));
    B_Sair = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Sair"));
    B_Sair->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
    B_Altera->OnClick = [this](ui::Component& s) { B_AlteraClick(s); };

    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this, &DS_Titulo_Receber);
    F_Titulo_Receber_Novo_Detalhe->MainTable = &Q_Titulo_Receber;
    LimpaClausulaIn(SelecaoTitulosNota);
    F_Titulo_Receber_Novo = this;
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& mensagem, double titulo) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)\n"
        "VALUES (VELDA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
    Q.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem.left(4000));
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    // The titles typed for a stand-alone note are tied to it once the list goes.
    if (vSeqNotaSaida > 0) {
        try {
            auto q = AbreConsulta(QStringLiteral("SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 33 AND NUMERO IN "
                                                 "(SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER)"));
            for (; !q->Eof(); q->Next()) VinculaNota(q->FieldByName(QStringLiteral("NUMERO"))->Value(), QVariant());
        } catch (...) {
        }
    }
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
}

void TF_Titulo_Receber_Novo::B_NovoClick(ui::Component&) {
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(&Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(ui::Component&) {
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(&Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(data::Dataset& d) {
    auto campo = [&d](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    campo("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_RECEBER")));
    double empresa = Q_Empresa.Active() && !Q_Empresa.IsEmpty()
                         ? Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                         : 0;
    if (empresa <= 0) empresa = EmpresaAtual();
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    campo("CODIGO_EMPRESA_LOCAL")->SetAsFloat(empresa);
    campo("ORIGEM")->SetAsString(QStringLiteral("D"));
    campo("MANUAL")->SetAsInteger(1);
    campo("SITUACAO_APROVACAO")->SetAsString(QStringLiteral("P"));
    campo("DESCRICAO_SITUACAO_APROVACAO")->SetAsString(QStringLiteral("Pendente"));
    campo("CODIGO_INDICE")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
                                                     QStringLiteral("CODIGO_EMPRESA"), empresa));
    campo("DATA_EMISSAO")->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    auto especie = AbreConsulta(QStringLiteral(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM VELDA_FIN.ESPECIE_TITULO\n"
        " WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM VELDA_FIN.ESPECIE_TITULO)"));
    if (!especie->IsEmpty()) {
        campo("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie->FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        campo("CODIGO_ESPECIE")->SetValue(especie->FieldByName(QStringLiteral("CODIGO_ESPECIE"))->Value());
        campo("DESCRICAO_ESPECIE")->SetValue(especie->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    campo("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(data::Dataset& d) {
    if (avulsa != 1) return;
    VinculaNota(d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value(), QVariant());
}

void TF_Titulo_Receber_Novo::VinculaNota(const QVariant& titulo, const QVariant& pedido) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = :pedido\n"
        "   WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND SEQUENCIAL_NOTA_SAIDA = :nota;\n"
        "  IF SQL%NOTFOUND THEN\n"
        "    INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB,\n"
        "           SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
        "    VALUES (VELDA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :titulo, :pedido, :nota);\n"
        "  END IF;\n"
        "END;"));
    Q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
    Q.ParamByName(QStringLiteral("pedido"))->SetDataType(data::ftFloat);
    Q.ParamByName(QStringLiteral("pedido"))->SetValue(pedido);
    Q.ParamByName(QStringLiteral("nota"))->SetAsFloat(vSeqNotaSaida);
    Q.ExecSQL();
}
