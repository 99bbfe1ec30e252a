// U_VELDA: the business checks several screens share (bank slips, order categories, access keys,
// weighings, CT-e permission, CNPJ, tax-authority consultation, integrations, titles, client region).

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kQuebra = QStringLiteral("\r\n");

std::unique_ptr<data::Query> consulta(std::initializer_list<const char*> linhas) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    for (const char* l : linhas) Q->SQL().Add(QString::fromUtf8(l));
    return Q;
}

// VELDA_FIN.HOMOLOGACAO_BOLETO decides until the receivables install their own gate.
bool boletoHomologadoPadrao(const QString& conta, int avisa, const QVariant& especie,
                            const QVariant& contaCorrente) {
    auto Q = consulta({"SELECT COUNT(*) QTDE FROM VELDA_FIN.HOMOLOGACAO_BOLETO",
                       " WHERE ID_ESPECIE_COBRANCA = :especie AND SEQUENCIAL_CONTA_CORRENTE = :conta"});
    Q->ParamByName(QStringLiteral("especie"))
        ->SetAsFloat(rtl::VarToFloat(especie.isValid() ? especie : QVariant(0)));
    Q->ParamByName(QStringLiteral("conta"))
        ->SetAsFloat(rtl::VarToFloat(contaCorrente.isValid() ? contaCorrente : QVariant(0)));
    Q->Open();
    if (Q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return true;
    if (avisa == 1)
        ui::MessageBox(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + conta +
                QStringLiteral(", espécie de cobrança ") +
                QString::number(especie.isValid() ? rtl::VarToInt(especie) : 0).rightJustified(5, u'0'),
            QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    return false;
}

}  // namespace

TBoletoHomologado BoletoHomologadoGate = boletoHomologadoPadrao;

bool PodeImprimirBoleto(double titulo) {
    auto Q = consulta({"select tr.*, cc.numero_conta || '-' || cc.digito conta",
                       "  from (select t.sequencial_titulo_receber, t.id_especie_cobranca,",
                       "               nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente, "
                       "b.sequencial_conta_corrente)) seq_conta",
                       "          from velda_fin.titulo_receber t, velda_fin.banco b",
                       "         where b.codigo_banco = t.codigo_banco",
                       "           and t.sequencial_titulo_receber = :titulo) tr,",
                       "       velda_fin.conta_corrente cc",
                       " where cc.sequencial_conta_corrente = tr.seq_conta"});
    Q->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    Q->Open();
    if (Q->IsEmpty()) return false;
    const TBoletoHomologado gate = BoletoHomologadoGate ? BoletoHomologadoGate : boletoHomologadoPadrao;
    if (!gate(Q->FieldByName(QStringLiteral("CONTA"))->AsString(), 1,
              Q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value(),
              Q->FieldByName(QStringLiteral("SEQ_CONTA"))->Value()))
        return false;

    auto N = consulta({"SELECT nf.situacao,nf.forma_emissao",
                       "  FROM VELDA_FIN.TITULO_RECEBER tr, VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER rt,",
                       "       VELDA_MAT.NOTA_SAIDA ns, VELDA_NFE.NOTA_FISCAL nf",
                       " WHERE rt.sequencial_titulo_receber = tr.sequencial_titulo_receber",
                       "   AND ns.sequencial_nota_saida = tr.sequencial_nota_saida",
                       "   AND nf.id_nota_fiscal = ns.id_nota_fiscal",
                       "   AND tr.sequencial_titulo_receber = :titulo"});
    N->ParamByName(QStringLiteral("titulo"))->SetAsFloat(titulo);
    N->Open();
    if (N->IsEmpty() || N->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A") ||
        N->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1)
        return true;
    ui::MessageBox(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"),
                   QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    return false;
}

bool BoletosNotaLiberados(double nota) {
    // Change tag: one title per collection species and account is enough.
    auto Q = consulta({"/* BoletosNotaLiberados: um título por espécie e conta */",
                       "select min(t.sequencial_titulo_receber) sequencial_titulo_receber",
                       "  from velda_fin.relacionamento_titulo_receber rt, velda_fin.titulo_receber t",
                       " where t.sequencial_titulo_receber = rt.sequencial_titulo_receber",
                       "   and rt.sequencial_nota_saida in (:sequencial_nota_saida)",
                       " group by t.id_especie_cobranca,",
                       "          nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente,",
                       "              (select b.sequencial_conta_corrente from velda_fin.banco b where "
                       "b.codigo_banco = t.codigo_banco)))",
                       " order by 1"});
    Q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(nota);
    Q->Open();
    bool todos = true;
    for (Q->First(); !Q->Eof(); Q->Next())
        if (!PodeImprimirBoleto(Q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat()))
            todos = false;
    return todos;
}

bool CategoriaPedidoAtiva(double categoria) {
    if (categoria == 0) return true;
    auto Q = consulta({" Select Ativa ", "   from velda_ven.categoria_pedido ",
                       "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"});
    Q->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsFloat(categoria);
    Q->Open();
    if (Q->IsEmpty()) {
        ui::MessageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                       ui::MB_ICONWARNING);
        return false;
    }
    if (Q->FieldByName(QStringLiteral("ATIVA"))->AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), QStringLiteral("Atenção"),
                       ui::MB_ICONERROR);
        return false;
    }
    return true;
}

QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpj, const QString& cnpjAlternativo,
                          const QDateTime& emissao, int modelo, int serie, int numero) {
    if (chave.size() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kQuebra;
    if (DVModulo11(chave.left(43), 9, false) != chave.mid(43, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + kQuebra;
    if (cnpj.isEmpty()) return QString();

    QString divergencias;
    const auto diverge = [&divergencias](const char* texto) {
        divergencias += QString::fromUtf8(texto) + kQuebra;
    };
    // Slices are 1-based as the key's layout is written.
    const auto parte = [&chave](int inicio, int tamanho) { return chave.mid(inicio - 1, tamanho); };

    if (rtl::StrToInt(parte(1, 2)) != uf) diverge("   Estado inválido");
    if (parte(5, 2) != rtl::FormatDateTime(QStringLiteral("MM"), emissao)) diverge("   Mês Inválido");
    if (parte(3, 2) != rtl::FormatDateTime(QStringLiteral("YY"), emissao)) diverge("   Ano Inválido");

    const QString cnpjChave = parte(7, 14);
    int serieChave = 0;
    const bool serieNumerica = rtl::TryStrToInt(parte(23, 3), serieChave);
    const bool serieDoFisco = serieNumerica && serieChave >= 890 && serieChave <= 899;
    const bool alternativoConfere =
        !cnpjAlternativo.isEmpty() &&
        (cnpjAlternativo == cnpjChave || ZerosEsquerda(cnpjAlternativo, 14) == cnpjChave);
    // Any CNPJ of another issuer is a divergence, unless the alternative number matches or the
    // series is the tax authority's own.
    if (cnpjChave != ZerosEsquerda(cnpj, 14) && !alternativoConfere && !serieDoFisco)
        diverge("   CNPJ/CPF inválido");

    if (rtl::StrToInt(parte(21, 2)) != modelo) diverge("   Modelo inválido");
    if (rtl::StrToInt(parte(23, 3)) != serie) diverge("   Série inválida");
    if (rtl::StrToInt(parte(26, 9)) != numero) diverge("   Número inválido");

    if (divergencias.isEmpty()) return QString();
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kQuebra +
           divergencias + QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

QString ValidaPesagem(double romaneio, double pesagem) {
    auto Q = consulta(
        {" SELECT P.ID_PESAGEM ", "   FROM VELDA_PEC.PESAGEM P ", "  WHERE P.ID_PESAGEM = :ID_PESAGEM"});
    Q->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(pesagem);
    Q->Open();
    if (Q->IsEmpty()) return QStringLiteral("A Pesagem informada não está cadastrada!") + kQuebra;

    // Today's weighings count whatever their time: the creation date is compared without its time.
    auto D = consulta(
        {"SELECT NVL(P.TARA,0) TARA, NVL(P.CANCELADO,0) CANCELADO, C.CONFERE_FATURAMENTO, P.PESO_BRUTO,",
         "       PR.DESABILITAR_PESAGEM_BALANCAO, PR.PERMITE_PESAGEM_MULT_ROMANEIO",
         "  FROM VELDA_PEC.PESAGEM P, VELDA_PEC.CATEGORIA_PESAGEM C, VELDA_VEN.PARAMETROS PR",
         " WHERE C.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM",
         "   AND PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA", "   AND P.ID_PESAGEM = :ID_PESAGEM",
         "   AND TRUNC(P.DATA_CRIACAO) BETWEEN TRUNC(SYSDATE) - 3 AND TRUNC(SYSDATE)"});
    D->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(pesagem);
    D->Open();
    if (D->IsEmpty())
        return QStringLiteral(
                   "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma "
                   "nova pesagem!") +
               kQuebra;

    QString problemas;
    if (D->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1)
        problemas += QStringLiteral("Esta Pesagem está cancelada!") + kQuebra;

    if (D->FieldByName(QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO"))->AsInteger() == 0) {
        auto R =
            consulta({"SELECT R.SEQUENCIAL_ROMANEIO", "  FROM VELDA_VEN.ROMANEIO R",
                      " WHERE R.ID_PESAGEM = :ID_PESAGEM", "   AND R.SEQUENCIAL_ROMANEIO <> :ROMANEIO",
                      "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, -1) <> :ROMANEIO",
                      "   AND R.SEQUENCIAL_ROMANEIO <> NVL((SELECT M.SEQUENCIAL_ROMANEIO_MESTRE FROM "
                      "VELDA_VEN.ROMANEIO M",
                      "                                      WHERE M.SEQUENCIAL_ROMANEIO = :ROMANEIO), -1)",
                      " ORDER BY R.SEQUENCIAL_ROMANEIO"});
        R->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(pesagem);
        R->ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        R->Open();
        if (!R->IsEmpty())
            return problemas + QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ") +
                   R->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() +
                   QStringLiteral(". Verifique!") + kQuebra;
    }
    if (D->FieldByName(QStringLiteral("TARA"))->AsFloat() == 0)
        problemas += QStringLiteral("Esta Pesagem não possui a tara informada!") + kQuebra;
    if (D->FieldByName(QStringLiteral("CONFERE_FATURAMENTO"))->AsInteger() == 0 &&
        D->FieldByName(QStringLiteral("DESABILITAR_PESAGEM_BALANCAO"))->AsInteger() == 0)
        problemas += QStringLiteral(
            "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de "
            "Expedição! Verifique!");
    return problemas;
}

void VerificaPermissaoCTe() {
    auto Q = consulta({"Select nvl(cte_permitir_faturar,1) cte_permitir_faturar",
                       "  from velda_rh.funcionario", " where username = TRIM(User) "});
    Q->Open();
    // A user without an employee row reads as not permitted.
    if (Q->FieldByName(QStringLiteral("CTE_PERMITIR_FATURAR"))->AsInteger() == 0) {
        ui::MessageDlg(
            QStringLiteral(
                "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
                "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
            ui::mtWarning, {ui::mbOK});
        rtl::Abort();
    }
}

bool CNPJValido(const QString& cnpj) {
    auto Q = consulta(
        {"/* CNPJValido: a máscara vazia não é CNPJ */", "select velda_mat.cnpj(:cnpj) valido from dual"});
    Q->ParamByName(QStringLiteral("cnpj"))->SetAsString(cnpj);
    Q->Open();
    return Q->FieldByName(QStringLiteral("VALIDO"))->AsString() != QLatin1String("N") &&
           cnpj != QLatin1String("99.999.999/9999-99");
}

int EntidadeAtiva(double entidade) {
    auto Q = consulta({"SELECT ATIVA FROM VELDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :entidade"});
    Q->ParamByName(QStringLiteral("entidade"))->SetAsFloat(entidade);
    Q->Open();
    return Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("ATIVA"))->AsInteger();
}

bool ConsultaSefazEntidade(double entidade) {
    auto Q = consulta({"  select ignorar_consulta_sefaz         ", "    from velda_ven.entidade",
                       "   where id_entidade = :id_entidade"});
    Q->ParamByName(QStringLiteral("id_entidade"))->SetAsFloat(entidade);
    Q->Open();
    if (entidade != 0 && !Q->IsEmpty() &&
        Q->FieldByName(QStringLiteral("IGNORAR_CONSULTA_SEFAZ"))->AsInteger() != 0)
        return false;
    return true;
}

bool ConsultaSefazHabilitada(const QString& processo, const QVariant& empresa, double entidade) {
    static const std::pair<const char*, const char*> processos[] = {
        {"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},           {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
        {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},           {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
        {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},          {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
        {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"}};
    const bool daSessao = !empresa.isValid() || empresa.isNull() ||
                          rtl::VarToStr(empresa).trimmed().isEmpty() || rtl::VarToFloat(empresa) == 0;
    auto Q = consulta(
        {"SELECT CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO,",
         "       CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO,",
         "       CONSULTAR_SEFAZ_FAT_ORIGINACAO", "  FROM VELDA_VEN.PARAMETROS"});
    if (daSessao)
        Q->SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = VELDA.PKG_VELDA.Get_Empresa"));
    else {
        Q->SQL().Add(QStringLiteral(" WHERE CODIGO_EMPRESA = :codigo_empresa"));
        Q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(rtl::VarToFloat(empresa));
    }
    Q->Open();
    if (Q->IsEmpty()) return false;
    for (const auto& [nome, coluna] : processos)
        if (processo == QLatin1String(nome))
            return Q->FieldByName(QLatin1String(coluna))->AsInteger() == 1 && ConsultaSefazEntidade(entidade);
    return false;
}

bool RecursoIntegracaoHabilitado(const QString& nomeApi, const QString& nomeRecurso) {
    auto Q =
        consulta({"SELECT IR.ID_INTEGRACAO_RECURSO",
                  "  FROM VELDA_MAT.INTEGRACAO_API IA, VELDA_MAT.INTEGRACAO_RECURSO IR",
                  " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API",
                  "   AND upper(ir.nome_recurso) = upper(:NomeRecurso)",
                  "   AND upper(ia.nome) LIKE '%' || upper(:nomeApi) || '%'", "   AND IA.URL IS NOT NULL"});
    Q->ParamByName(QStringLiteral("NomeRecurso"))->SetAsString(nomeRecurso);
    Q->ParamByName(QStringLiteral("nomeApi"))->SetAsString(nomeApi);
    Q->Open();
    return !Q->IsEmpty();
}

int VerificaLiberacaoVencimento(const QString& titulo, const QString& usuario, const QDateTime& vencimento,
                                double fornecedor, double empresa) {
    auto Q = consulta(
        {"select velda_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor,",
         "       :numero_titulo, :usuario_liberado, :data_vencimento) liberacao", "  from velda.dual"});
    Q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
    Q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(fornecedor);
    Q->ParamByName(QStringLiteral("numero_titulo"))->SetAsString(titulo);
    Q->ParamByName(QStringLiteral("usuario_liberado"))->SetAsString(usuario);
    Q->ParamByName(QStringLiteral("data_vencimento"))->SetAsDateTime(vencimento);
    Q->Open();
    return Q->FieldByName(QStringLiteral("LIBERACAO"))->AsInteger();
}

QString FormataNumeroTitulo(const QVariant& titulo, const QString& separador, const QString& formato,
                            const QVariant& parcela, double empresa) {
    auto Q =
        consulta({"select velda_fin.pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa, "
                  ":p_numero_titulo,",
                  "       :p_parcela, :p_separador, :p_formato) retorno", "  from velda.config_velda"});
    Q->ParamByName(QStringLiteral("p_codigo_empresa"))->SetAsFloat(empresa);
    Q->ParamByName(QStringLiteral("p_numero_titulo"))->SetValue(titulo);
    Q->ParamByName(QStringLiteral("p_parcela"))->SetValue(parcela);
    Q->ParamByName(QStringLiteral("p_separador"))->SetAsString(separador);
    Q->ParamByName(QStringLiteral("p_formato"))->SetAsString(formato);
    Q->Open();
    return Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("RETORNO"))->AsString();
}

QString RegiaoUFCliente(double cliente) {
    auto Q = consulta({"SELECT UF FROM Velda_Fin.Cliente WHERE CODIGO_CLIENTE = :codigo_cliente"});
    Q->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(cliente);
    Q->Open();
    const QString uf = Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("UF"))->AsString().trimmed();
    if (uf.isEmpty()) return QString();
    auto E = consulta({"SELECT CODIGO_REGIAO_UF FROM velda_mat.estado WHERE UF = :uf"});
    E->ParamByName(QStringLiteral("uf"))->SetAsString(uf);
    E->Open();
    return E->IsEmpty() ? QString() : E->FieldByName(QStringLiteral("CODIGO_REGIAO_UF"))->AsString();
}
