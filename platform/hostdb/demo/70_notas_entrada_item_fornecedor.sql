-- The supplier of the item screen's notes: from the company's own state (MS), so that the in-state CFOPs their
-- items carry are the ones a new item copies from the item saved last and its CFOP check accepts.
INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, NOME, CPF_CNPJ, UF, TIPO_PESSOA, ATIVA)
  VALUES (29500, 'Casa Agropecuaria Pantanal Ltda', 'Casa Agropecuaria Pantanal', '27333444000103', 'MS', 'J', 1);
INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO)
  VALUES (29500, 29500, 'Casa Agropecuaria Pantanal Ltda', '27333444000103', 'MS', 'A');
