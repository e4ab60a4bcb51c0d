CREATE TABLE "Business" (
    "编号" INTEGER PRIMARY KEY AUTOINCREMENT,
    "姓名" TEXT,
    "职务" TEXT,
    "类型" TEXT,
    "单位名称" TEXT,
    "地址" TEXT,
    "电话" TEXT,
    "传真" TEXT,
    "手机" TEXT,
    "QQ" TEXT,
    "网址" TEXT,
    "开户行" TEXT,
    "帐户" TEXT,
    "帐号" TEXT,
    "备注" TEXT,
    "邮箱" TEXT
);
