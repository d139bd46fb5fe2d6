ES
GOAL
Ð»



 0 
 0 
END
ÿ